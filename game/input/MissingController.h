// The panel that would ask for a controller. Phones play by touch, so it removes itself when created.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"

namespace game {

class MissingController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _isShowing = false;

    void Show();
    void Hide();

    static void Describe(engine::TypeBuilder<MissingController>& t) { ENGINE_FIELD(t, _canvasGroup); }

protected:
    void Awake() override;
};

}  // namespace game
