// A button that comes towards the viewer while the pointer is over it.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ChangButtonOnHover : public engine::Behaviour,
                           public engine::ui::IPointerEnterHandler,
                           public engine::ui::IPointerExitHandler {
public:
    engine::Ref<engine::ui::RectTransform> rt;  // taken when it starts
    bool mouse_over = false;

    static constexpr float kHoverDepth = -150;

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

    static void Describe(engine::TypeBuilder<ChangButtonOnHover>&) {}

protected:
    void Start() override;

private:
    void SetDepth(float z);
};

}  // namespace game
