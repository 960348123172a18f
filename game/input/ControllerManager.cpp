// The controller manager: set-up of the singleton and its back-end, and the forwarding properties.
#include "game/input/ControllerManager.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/flow/Platform.h"
#include "game/input/ControllerPlatform_Android.h"
#include "game/input/ControllerPlatform_Default.h"

namespace game {

// Keeps one controller manager alive across scene loads and passes its calls to a platform
// back-end on the same object. Awake claims the singleton, starts the touch controller's copy,
// then adds and initializes the back-end, so code in that copy can call in before a back-end
// exists. The getters cover that gap with fallback values and the setters and switches do nothing,
// but the event accessors need the back-end. Rumble also asks an optional helper for permission.
engine::Ref<ControllerManager> ControllerManager::_instance;

void ControllerManager::Describe(engine::TypeBuilder<ControllerManager>& t) {
    ENGINE_FIELD(t, _mobileControllerRef);
}

void ControllerManager::Awake() {
    // A second manager, for example from reloading the scene that holds it, removes itself before
    // it can replace the first or add another back-end.
    if (_instance) {
        engine::DestroyImmediate(&gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(&gameObject());

    // The template waits inactive in its scene; the copy under the manager is the one that runs.
    if (engine::GameObject* touch = _mobileControllerRef.get()) engine::Instantiate(*touch, &transform())->SetActive(true);

    ControllerPlatform* platform = nullptr;
    if (CurrentPlatform() == Platform::Android)
        platform = gameObject().AddComponent<ControllerPlatform_Android>();
    else
        platform = gameObject().AddComponent<ControllerPlatform_Default>();
    // Stored before Initialize runs, so code that it sets off and that calls back through the
    // manager already finds the back-end.
    _controllerPlatform = platform;
    platform->Initialize();
}

// Serves the event accessors, which return references and so have no null to fall back on.
// Subscribe only after Awake has stored the back-end.
ControllerPlatform& ControllerManager::Backend() const {
    ControllerPlatform* p = _controllerPlatform.get();
    ENGINE_ASSERT(p, "ControllerManager used before its set-up");
    return *p;
}

// Player 0 is the game and player 1 the interface. ControllerPlatform uses the same numbers, so
// change both places together.
engine::InputPlayer* ControllerManager::playerGame() const { return engine::Input::GetPlayer(0); }
engine::InputPlayer* ControllerManager::playerUI() const { return engine::Input::GetPlayer(1); }

// Reads before the back-end exists (from the touch controller made during set-up) give the values of a
// fresh back-end.
std::shared_ptr<engine::Controller> ControllerManager::LastController() const {
    ControllerPlatform* p = _controllerPlatform.get();
    return p ? p->LastUsedController() : nullptr;
}
ControllerVersion ControllerManager::LastControllerVersion() const {
    ControllerPlatform* p = _controllerPlatform.get();
    return p ? p->LastControllerVersion() : ControllerVersion::None;
}

engine::Event<ControllerVersion>& ControllerManager::OnLastControllerChanged() { return Backend().OnLastControllerChanged(); }
engine::Event<>& ControllerManager::OnLayoutChanged() { return Backend().OnLayoutChanged(); }
engine::Event<>& ControllerManager::OnControllerAssigned() { return Backend().OnControllerAssigned(); }
engine::Event<ControllerVersion>& ControllerManager::OnNoController() { return Backend().OnNoController(); }

bool ControllerManager::AreInputsActivated() const {
    ControllerPlatform* p = _controllerPlatform.get();
    return p && p->AreInputsActivated();
}
bool ControllerManager::IsInitialized() const {
    ControllerPlatform* p = _controllerPlatform.get();
    return p && p->IsInitialized();
}
int ControllerManager::GameMapCategory() const {
    ControllerPlatform* p = _controllerPlatform.get();
    // The game falls back to category 1 and layout 1, the interface to 2 and 2, so the two stay
    // apart even before set-up.
    return p ? p->GameMapCategory() : 1;
}
int ControllerManager::GameLayout() const {
    ControllerPlatform* p = _controllerPlatform.get();
    return p ? p->GameLayout() : 1;
}
int ControllerManager::UIMapCategory() const {
    ControllerPlatform* p = _controllerPlatform.get();
    return p ? p->UIMapCategory() : 2;
}
int ControllerManager::UILayout() const {
    ControllerPlatform* p = _controllerPlatform.get();
    return p ? p->UILayout() : 2;
}

bool ControllerManager::IsCursoVisible() const {
    ControllerPlatform* p = _controllerPlatform.get();
    return p && p->IsCursorVisible();
}
void ControllerManager::SetIsCursoVisible(bool visible) {
    // A request made before the back-end exists is dropped; it is not kept and applied later.
    if (ControllerPlatform* p = _controllerPlatform.get()) p->SetIsCursorVisible(visible);
}

bool ControllerManager::CanRumble() const {
    IControllerHelper* helper = _helper.get();
    // No helper yet and a helper since destroyed both count as permission.
    return helper ? helper->CanRumble() : true;
}

void ControllerManager::SetCanRumble(bool value) {
    // Without a helper the value is lost, and CanRumble goes on answering true.
    if (IControllerHelper* helper = _helper.get()) helper->SetCanRumble(value);
}

void ControllerManager::RegisterHelper(IControllerHelper* helper) {
    _helper = helper;
    // A non-null pointer that leaves the reference empty was not accepted as a scene component.
    // Passing null clears the helper without an error.
    if (helper && !_helper) engine::LogError("ControllerManager: a controller helper must be a scene component");
}

void ControllerManager::ActivateInputs() {
    if (ControllerPlatform* p = _controllerPlatform.get()) p->ActivateInputs();
}
void ControllerManager::DisableInputs() {
    if (ControllerPlatform* p = _controllerPlatform.get()) p->DeactivateInputs();
}

void ControllerManager::Rumble(float amount, float duration, int motor) {
    ControllerPlatform* p = _controllerPlatform.get();
    // Permission is read on each call, so a change counts from the next rumble and does not stop
    // one already running.
    if (p && CanRumble()) p->Rumble(amount, duration, motor);
}

}  // namespace game
