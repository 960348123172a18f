// The desktop controller back-end.
#include "game/input/ControllerPlatform_Default.h"

#include "engine/input/input.h"

namespace game {

// Assigns every controller, then keeps the last used one up to date by polling the library in
// Update. Set-up prefers the mouse, then the first keyboard, then the interface player's first
// controller, which is why controllers are assigned before the choice. Set-up and connections
// change the choice silently; the change event comes from Update alone.
void ControllerPlatform_Default::InitializeForPlatform() {
    _lastUsedController.reset();
    engine::InputMapping* input = engine::Input::Mapping();
    if (!input) return;
    for (const auto& c : input->Controllers()) AssignController(c);
    if (auto mouse = input->mouse()) {
        _lastUsedController = mouse;
    } else if (auto keyboards = input->Controllers(engine::ControllerType::Keyboard); !keyboards.empty()) {
        _lastUsedController = keyboards.front();
    } else if (engine::InputPlayer* ui = playerUI()) {
        auto controllers = ui->Controllers();
        if (!controllers.empty()) _lastUsedController = controllers.front();
    }
}

// Mouse, keyboard, custom controllers and null alike report Keyboard; a gamepad alone reports
// XboxONE.
ControllerVersion ControllerPlatform_Default::GetVersion(const engine::Controller* controller) {
    if (!controller) return ControllerVersion::Keyboard;
    if (controller->type() == engine::ControllerType::Gamepad) return ControllerVersion::XboxONE;
    return ControllerVersion::Keyboard;
}

void ControllerPlatform_Default::OnControllerConnected(const engine::ControllerStatusChangedEventArgs& args) {
    engine::InputMapping* input = engine::Input::Mapping();
    if (!input) return;
    auto controller = input->GetController(args.controllerType, args.controllerId);
    if (!controller) return;
    AssignController(controller);
    // Takes effect without an event; a later Update replaces it if the library reports another
    // controller as last active.
    _lastUsedController = controller;
}

void ControllerPlatform_Default::OnControllerDisconnected(const engine::ControllerStatusChangedEventArgs&) {}

void ControllerPlatform_Default::Update() {
    engine::InputMapping* input = engine::Input::Mapping();
    if (!input) return;
    // Until something is used the library knows no last active controller: keep the one chosen at
    // set-up rather than dropping it.
    auto last = input->GetLastActiveController();
    if (last && last != _lastUsedController) {
        // Stored before the event, so handlers that read the last used controller find the new
        // one.
        _lastUsedController = last;
        _onLastControllerChanged.Invoke(GetVersion(last.get()));
    }
    // Having no controller counts like having a gamepad: the cursor is hidden and locked, whatever
    // IsCursorVisible says.
    const engine::Controller* current = _lastUsedController.get();
    bool pointer = current && (current->type() == engine::ControllerType::Mouse ||
                               current->type() == engine::ControllerType::Keyboard);
    if (!pointer) {
        engine::Cursor::SetVisible(false);
        engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    } else if (IsCursorVisible()) {
        engine::Cursor::SetVisible(true);
        engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
    } else {
        engine::Cursor::SetVisible(false);
        engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    }
}

}  // namespace game
