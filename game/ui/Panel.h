// A level panel of the level selection, which grows from its start size to EndWidthHeight over 4 s
// when its level is started.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

class Panel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> rt;
    engine::Vec2 StartWidthHeight{0, 0};
    engine::Vec2 EndWidthHeight{0, 0};
    bool OverrideStartWidthHeight = false;

    static constexpr float kTransitionSeconds = 4;

    void Transition();

    static void Describe(engine::TypeBuilder<Panel>& t);

protected:
    void Start() override;

private:
    engine::Routine TakeRect();
    engine::Routine Grow();
};

}  // namespace game
