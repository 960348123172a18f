// Player input reads.
#include "game/player/PlayerInput.h"

#include "engine/input/input.h"
#include "engine/input/input_player.h"
#include "game/flow/GameManager.h"
#include "game/input/ControllerManager.h"

namespace game::player_input {

// Wraps the input player and the two managers so that callers need no null checks; each is looked
// up anew on every read, so nothing here holds on to them.
static engine::InputPlayer* Player() { return engine::Input::GetPlayer(0); }

float Raw(int action) {
    auto* p = Player();
    return p ? p->GetAxisRaw(action) : 0.0f;
}

float Axis(int action) {
    auto* p = Player();
    return p ? p->GetAxis(action) : 0.0f;
}

bool Button(int action) {
    auto* p = Player();
    return p && p->GetButton(action);
}

ControllerVersion LastControllerVersion() {
    auto* cm = ControllerManager::Instance();
    return cm ? cm->LastControllerVersion() : ControllerVersion::None;
}

bool KeyboardOrTouch() {
    ControllerVersion v = LastControllerVersion();
    // Without a ControllerManager the version is None, which counts as neither, so MouseLook then
    // uses controllerSensitivity.
    return v == ControllerVersion::Keyboard || v == ControllerVersion::Mobile;
}

float SensitivityOption() {
    auto* gm = GameManager::Instance();
    return gm ? gm->MouseSensibility : 1.0f;
}

}  // namespace game::player_input
