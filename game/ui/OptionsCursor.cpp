// The option control's selection marker.
#include "game/ui/OptionsCursor.h"

#include "game/input/ControllerManager.h"

namespace game {

// Shows or hides a marker by polling: the select and deselect events just record a flag, and
// Update turns it and the last used input device into an alpha of 1 or 0. A change of device
// therefore takes effect without a new selection event, and a missing controller manager counts as
// keyboard.
void OptionsCursor::Awake() { _selectable = GetComponent<engine::ui::Selectable>(); }

void OptionsCursor::OnSelect(engine::ui::BaseEventData&) { isSelected_ = true; }
void OptionsCursor::OnDeselect(engine::ui::BaseEventData&) { isSelected_ = false; }

void OptionsCursor::Update() {
    engine::ui::CanvasGroup* cursor = _cursor.get();
    if (!cursor) return;
    ControllerManager* cm = ControllerManager::Instance();
    const bool keyboard = !cm || cm->LastControllerVersion() == ControllerVersion::Keyboard;
    const float want = isSelected_ && !keyboard ? 1.0f : 0.0f;
    if (cursor->alpha != want) cursor->SetAlpha(want);
}

}  // namespace game
