// The Android controller back-end.
#include "game/input/ControllerPlatform_Android.h"

#include "engine/input/input.h"

namespace game {
namespace {
// A fingerprint sensor found on some phones that reports itself as a gamepad.
constexpr const char* kFingerprintSensor = "uinput-fpc";
}  // namespace

// Hands gamepads and custom controllers to the players at set-up and on connection, then picks one
// as the last used. That choice is made in FindDefaultController, which set-up, connections and
// the loss of the current controller call. It asks the game player for its first gamepad, so
// controllers have to be assigned before it runs, and _touchController must be stored by then or
// there is no fallback. Mouse use is switched off for both players.
void ControllerPlatform_Android::InitializeForPlatform() {
    engine::InputMapping* input = engine::Input::Mapping();
    if (!input) return;
    if (engine::InputPlayer* game = playerGame()) game->SetHasMouse(false);
    if (engine::InputPlayer* ui = playerUI()) ui->SetHasMouse(false);
    for (const auto& c : input->Controllers()) {
        bool gamepadOrCustom = c->type() == engine::ControllerType::Gamepad || c->type() == engine::ControllerType::Custom;
        if (gamepadOrCustom && c->hardwareName() != kFingerprintSensor) AssignController(c);
    }
    auto customs = input->Controllers(engine::ControllerType::Custom);
    _touchController = customs.empty() ? nullptr : customs.front();
    FindDefaultController();
    _isInitialized = true;
}

// Anything but a gamepad, null included, counts as Mobile, so LastControllerVersion has an answer
// even before a controller is chosen.
ControllerVersion ControllerPlatform_Android::GetVersion(const engine::Controller* controller) {
    if (controller && controller->type() == engine::ControllerType::Gamepad) return ControllerVersion::XboxONE;
    return ControllerVersion::Mobile;
}

void ControllerPlatform_Android::OnControllerConnected(const engine::ControllerStatusChangedEventArgs& args) {
    engine::InputMapping* input = engine::Input::Mapping();
    if (!input) return;
    auto controller = input->GetController(args.controllerType, args.controllerId);
    // The fingerprint sensor is left out here as at set-up, or a phone that re-announces it would
    // report a gamepad as its last controller.
    if (controller && controller->type() != engine::ControllerType::Mouse &&
        controller->type() != engine::ControllerType::Keyboard && controller->hardwareName() != kFingerprintSensor)
        AssignController(controller);
    FindDefaultController();
}

void ControllerPlatform_Android::OnControllerDisconnected(const engine::ControllerStatusChangedEventArgs& args) {
    const engine::Controller* last = _lastUsedController.get();
    // The id counts only together with the type; losing a controller other than the last used one
    // leaves the choice alone.
    if (last && last->id() == args.controllerId && last->type() == args.controllerType) FindDefaultController();
}

void ControllerPlatform_Android::FindDefaultController() {
    std::shared_ptr<engine::Controller> candidate;
    engine::InputPlayer* game = playerGame();
    if (game && game->ControllerCount(engine::ControllerType::Gamepad) > 0)
        candidate = game->FirstController(engine::ControllerType::Gamepad);
    else
        candidate = _touchController;
    // No candidate, or the same one again, keeps the current choice and raises nothing. The field
    // is set before the event, so a handler that asks LastControllerVersion gets the new answer.
    if (candidate && candidate != _lastUsedController) {
        _lastUsedController = candidate;
        _onLastControllerChanged.Invoke(GetVersion(candidate.get()));
    }
}

void ControllerPlatform_Android::Rumble(float amount, float duration, int motor) {
    if (!_lastUsedController) return;
    engine::InputPlayer* game = playerGame();
    if (!game) return;
    // Motor -1 stands for motors 0 and 1 together; other values pass through as the motor index.
    if (motor == -1) {
        game->SetVibration(0, amount, duration);
        game->SetVibration(1, amount, duration);
    } else {
        game->SetVibration(motor, amount, duration);
    }
}

}  // namespace game
