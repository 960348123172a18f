// The marker beside an option control that shows it holds the selection, for gamepad and touch players
// (with keyboard and mouse the control's own look is enough).
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_data.h"
#include "engine/ui/selectable.h"

namespace game {

class OptionsCursor : public engine::Behaviour, public engine::ui::ISelectHandler, public engine::ui::IDeselectHandler {
public:
    engine::Ref<engine::ui::CanvasGroup> _cursor;       // the marker
    engine::Ref<engine::ui::Selectable> _selectable;    // its own control, taken when created

    bool IsSelected() const { return isSelected_; }

    void OnSelect(engine::ui::BaseEventData& data) override;
    void OnDeselect(engine::ui::BaseEventData& data) override;

    static void Describe(engine::TypeBuilder<OptionsCursor>& t) { ENGINE_FIELD(t, _cursor); }

protected:
    void Awake() override;
    void Update() override;

private:
    bool isSelected_ = false;
};

}  // namespace game
