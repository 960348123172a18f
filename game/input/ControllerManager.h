// The game's layer over the input-mapping library: a singleton that survives scene loads, owns the
// platform back-end, and gives the game and interface input players, the last used controller and its
// family, input on/off, the cursor flag and rumble.
#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/game_object.h"
#include "game/input/ControllerPlatform.h"
#include "game/input/ControllerVersion.h"
#include "game/input/IControllerHelper.h"

namespace game {

class ControllerManager : public engine::Behaviour {
public:
    // The on-screen touch controller template, made a child of the manager at set-up (may be none).
    engine::Ref<engine::GameObject> _mobileControllerRef;

    static ControllerManager* Instance() { return _instance.get(); }

    engine::InputPlayer* playerGame() const;
    engine::InputPlayer* playerUI() const;

    std::shared_ptr<engine::Controller> LastController() const;
    ControllerVersion LastControllerVersion() const;

    // Notifications of the back-end; interface components subscribe to OnLastControllerChanged.
    engine::Event<ControllerVersion>& OnLastControllerChanged();
    engine::Event<>& OnLayoutChanged();
    engine::Event<>& OnControllerAssigned();
    engine::Event<ControllerVersion>& OnNoController();

    bool AreInputsActivated() const;
    bool IsInitialized() const;
    int GameMapCategory() const;
    int GameLayout() const;
    int UIMapCategory() const;
    int UILayout() const;

    bool IsCursoVisible() const;
    void SetIsCursoVisible(bool visible);

    // The helper's answer when one is registered, otherwise true.
    bool CanRumble() const;
    void SetCanRumble(bool value);
    // The helper must be a scene component (it is held by a weak reference).
    void RegisterHelper(IControllerHelper* helper);

    void ActivateInputs();
    void DisableInputs();
    // Motor 0 or 1, or -1 for both.
    void Rumble(float amount, float duration, int motor);

    ControllerPlatform* controllerPlatform() const { return _controllerPlatform.get(); }

    static void Describe(engine::TypeBuilder<ControllerManager>& t);

protected:
    void Awake() override;

private:
    ControllerPlatform& Backend() const;
    static engine::Ref<ControllerManager> _instance;
    engine::Ref<ControllerPlatform> _controllerPlatform;
    engine::Ref<IControllerHelper> _helper;
};

}  // namespace game
