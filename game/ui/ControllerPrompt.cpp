// The prompt variant for the controller in use.
#include "game/ui/ControllerPrompt.h"

#include "game/input/ControllerManager.h"

namespace game {

// Picks one variant to show, starting from the keyboard's and replacing it when a matching touch
// or gamepad variant is set; None also keeps the keyboard's.
void ControllerPrompt::Update() {
    ControllerManager* cm = ControllerManager::Instance();
    const ControllerVersion v = cm ? cm->LastControllerVersion() : ControllerVersion::Keyboard;
    engine::GameObject* want = keyboard.get();
    if (v == ControllerVersion::Mobile && touch) want = touch.get();
    else if (v != ControllerVersion::Mobile && v != ControllerVersion::Keyboard && v != ControllerVersion::None && gamepad)
        want = gamepad.get();
    // Compares first, so SetActive runs just on a change.
    for (engine::GameObject* o : {keyboard.get(), gamepad.get(), touch.get()})
        if (o && o->activeSelf() != (o == want)) o->SetActive(o == want);
}

}  // namespace game
