// The common part of the controller back-ends: set-up of the input players, assignment, rumble.
#include "game/input/ControllerPlatform.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace game {

// Sets up the game and interface input players, hands controllers to them and switches their input
// on and off. Initialize clears old assignments, makes the players inactive, subscribes to
// connection events and then runs the platform's own part. AssignController gives one controller
// to both players, with separate maps for each, and ActivateInputs makes the players active.
engine::InputPlayer* ControllerPlatform::playerGame() const { return engine::Input::GetPlayer(0); }
engine::InputPlayer* ControllerPlatform::playerUI() const { return engine::Input::GetPlayer(1); }

void ControllerPlatform::Initialize() {
    engine::InputMapping* input = engine::Input::Mapping();
    engine::InputPlayer* game = playerGame();
    engine::InputPlayer* ui = playerUI();
    // Checked before anything is changed. On this path the initialized flag is not set, so after a
    // failed first set-up Rumble keeps returning early.
    if (!input || !game || !ui) {
        engine::LogError("ControllerPlatform: the input configuration has no game and interface players");
        return;
    }
    input->systemPlayer().ClearAllControllers();
    for (engine::InputPlayer* p : {game, ui}) {
        p->ClearMaps(engine::ControllerType::Gamepad);
        p->ClearAllControllers();
    }
    input->systemPlayer().SetActive(false);
    ui->SetActive(false);
    game->SetActive(false);

    // Drops the subscriptions of an earlier Initialize, so a repeated call does not handle each
    // connection twice.
    Unsubscribe();
    // The handlers capture a reference they can test, not a bare this, so an event that arrives
    // after the component is gone is ignored.
    engine::Ref<ControllerPlatform> self(this);
    _connectedToken = input->controllerConnected().Subscribe([self](const engine::ControllerStatusChangedEventArgs& args) {
        if (ControllerPlatform* p = self.get()) p->OnControllerConnected(args);
    });
    _disconnectedToken = input->controllerDisconnected().Subscribe([self](const engine::ControllerStatusChangedEventArgs& args) {
        if (ControllerPlatform* p = self.get()) p->OnControllerDisconnected(args);
    });

    // Runs with the connection handlers already in place; the flag is set only after the
    // platform's part has returned.
    InitializeForPlatform();
    _isInitialized = true;
}

void ControllerPlatform::AssignController(const std::shared_ptr<engine::Controller>& controller) {
    engine::InputPlayer* game = playerGame();
    engine::InputPlayer* ui = playerUI();
    if (!controller || !game || !ui) return;
    game->AddController(controller, true);
    ui->AddController(controller, false);
    // Only the game's maps are loaded here. The interface's maps have their own method, so its
    // layout can be changed without touching the game's.
    game->LoadMap(controller->type(), controller->id(), GameMapCategory(), GameLayout());
    game->SetAllMapsEnabled(true);
    ChangeControllerUILayout(*controller);
}

void ControllerPlatform::ChangeControllerUILayout(engine::Controller& controller) {
    engine::InputPlayer* ui = playerUI();
    if (!ui) return;
    // Category and layout are read at the time of the call, so a changed value needs another call
    // for the controller concerned.
    ui->LoadMap(controller.type(), controller.id(), UIMapCategory(), UILayout());
    ui->SetAllMapsEnabled(true);
}

void ControllerPlatform::ActivateInputs() {
    if (engine::InputPlayer* game = playerGame()) game->SetActive(true);
    if (engine::InputPlayer* ui = playerUI()) ui->SetActive(true);
    // Set even when a player is missing, so the flag records the last request, not the state of
    // the players.
    _areInputsActivated = true;
}

void ControllerPlatform::DeactivateInputs() {
    if (engine::InputPlayer* game = playerGame()) game->SetActive(false);
    if (engine::InputPlayer* ui = playerUI()) ui->SetActive(false);
    _areInputsActivated = false;
}

void ControllerPlatform::Rumble(float amount, float duration, int motor) {
    if (!IsInitialized()) return;
    engine::InputPlayer* game = playerGame();
    if (!game) return;
    // Motor -1 sends the same amount and duration to motors 0 and 1: Rumble(0.5, 0.2, -1) makes
    // two calls with 0.5 and 0.2, while motor 1 makes one.
    if (motor == -1) {
        game->SetVibration(0, amount, duration);
        game->SetVibration(1, amount, duration);
    } else {
        game->SetVibration(motor, amount, duration);
    }
}

void ControllerPlatform::Unsubscribe() {
    engine::InputMapping* input = engine::Input::Mapping();
    if (input) {
        // A token of 0 means not subscribed. Both are reset to it below even when there is no
        // input mapping, so a repeated call removes nothing twice.
        if (_connectedToken) input->controllerConnected().Unsubscribe(_connectedToken);
        if (_disconnectedToken) input->controllerDisconnected().Unsubscribe(_disconnectedToken);
    }
    _connectedToken = _disconnectedToken = 0;
}

void ControllerPlatform::OnDestroy() { Unsubscribe(); }

}  // namespace game
