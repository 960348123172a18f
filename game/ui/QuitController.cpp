// The quit confirmation.
#include "game/ui/QuitController.h"

#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "game/input/ControllerManager.h"

namespace game {

namespace {
// Moves the interface selection for the quit confirmation. Awake subscribes to controller changes
// and OnDestroy gives the subscription back. In between, each change reaches OnControllerChanged,
// which acts only while the group is open.
void Select(engine::ui::Selectable* s) {
    if (!s) return;
    if (auto* es = engine::ui::EventSystem::current()) es->SetSelectedGameObject(&s->gameObject());
}
}  // namespace

void QuitController::Describe(engine::TypeBuilder<QuitController>& t) {
    ENGINE_FIELD(t, _quitButton);
    ENGINE_FIELD(t, _yesButton);
    ENGINE_FIELD(t, _noButton);
    ENGINE_FIELD(t, _firstTab);
    ENGINE_METHOD(t, OnQuit);
    ENGINE_METHOD(t, OnCancel);
}

void QuitController::Awake() {
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (ControllerManager* cm = ControllerManager::Instance(); cm && cm->controllerPlatform())
        subscription_ = cm->OnLastControllerChanged().Subscribe([this](ControllerVersion v) { OnControllerChanged(v); });
}

void QuitController::OnDestroy() {
    // A negative id means Awake made no subscription, so there is nothing to give back.
    if (subscription_ < 0) return;
    if (ControllerManager* cm = ControllerManager::Instance(); cm && cm->controllerPlatform())
        cm->OnLastControllerChanged().Unsubscribe(subscription_);
    subscription_ = -1;
}

bool QuitController::IsOpen() const {
    const engine::ui::CanvasGroup* g = _canvasGroup.get();
    // The comparison is exact: a group still fading, at 0.99 say, counts as closed and a
    // controller change then leaves the selection alone.
    return g && g->alpha == 1.0f;
}

void QuitController::OnCancel() { Select(_firstTab.get()); }

void QuitController::OnControllerChanged(ControllerVersion) {
    if (!IsOpen()) return;
    ControllerManager* cm = ControllerManager::Instance();
    auto last = cm ? cm->LastController() : nullptr;
    // With no manager or no last controller this is false, and the selection goes to _quitButton.
    const bool gamepad = last && last->type() == engine::ControllerType::Gamepad;
    Select(gamepad ? _noButton.get() : _quitButton.get());
}

}  // namespace game
