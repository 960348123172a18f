// The per-platform back-end of the controller manager: which controllers belong to the game and
// interface input players, which maps they use, the last used controller and rumble.
#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/component.h"
#include "game/input/ControllerVersion.h"

namespace game {

class ControllerPlatform : public engine::Behaviour {
public:
    // Notifications. Only OnLastControllerChanged is raised by the back-ends of this game.
    virtual engine::Event<>& OnLayoutChanged() { return _onLayoutChanged; }
    virtual engine::Event<ControllerVersion>& OnLastControllerChanged() { return _onLastControllerChanged; }
    virtual engine::Event<ControllerVersion>& OnNoController() { return _onNoController; }
    engine::Event<>& OnControllerAssigned() { return _onControllerAssigned; }

    // The controller the player used last, or none.
    const std::shared_ptr<engine::Controller>& LastUsedController() const { return _lastUsedController; }
    virtual ControllerVersion LastControllerVersion() = 0;

    virtual int GameMapCategory() const { return _gameMapCategory; }
    virtual int GameLayout() const { return _gameLayout; }
    virtual int UIMapCategory() const { return _uiMapCategory; }
    virtual int UILayout() const { return _uiLayout; }
    virtual bool AreInputsActivated() const { return _areInputsActivated; }
    virtual bool IsInitialized() const { return _isInitialized; }
    virtual bool IsWaitingAController() const { return _isWaitingAController; }
    bool IsCursorVisible() const { return _isCursorVisible; }
    void SetIsCursorVisible(bool visible) { _isCursorVisible = visible; }

    virtual void Initialize();
    virtual void InitializeForPlatform() = 0;
    virtual ControllerVersion GetVersion(const engine::Controller* controller) = 0;
    virtual void ActivateInputs();
    virtual void DeactivateInputs();
    virtual void OnControllerConnected(const engine::ControllerStatusChangedEventArgs& args) = 0;
    virtual void OnControllerDisconnected(const engine::ControllerStatusChangedEventArgs& args) = 0;
    virtual void Rumble(float amount, float duration, int motor);
    virtual void ChangeControllerUILayout(engine::Controller& controller);

    // The input players 0 (game) and 1 (interface); null without an input module.
    engine::InputPlayer* playerGame() const;
    engine::InputPlayer* playerUI() const;

protected:
    void AssignController(const std::shared_ptr<engine::Controller>& controller);
    void SetLastUsedController(std::shared_ptr<engine::Controller> controller) { _lastUsedController = std::move(controller); }
    void OnDestroy() override;

    engine::Event<> _onLayoutChanged, _onControllerAssigned;
    engine::Event<ControllerVersion> _onLastControllerChanged, _onNoController;
    std::shared_ptr<engine::Controller> _lastUsedController;
    int _gameMapCategory = 1;
    int _gameLayout = 1;
    int _uiMapCategory = 2;
    int _uiLayout = 2;
    bool _areInputsActivated = false;
    bool _isInitialized = false;
    bool _isWaitingAController = false;
    bool _isCursorVisible = false;

private:
    void Unsubscribe();
    int _connectedToken = 0;
    int _disconnectedToken = 0;
};

}  // namespace game
