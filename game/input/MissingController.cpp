// The missing-controller panel.
#include "game/input/MissingController.h"

#include "engine/scene/game_object.h"

namespace game {

// Destroys its own game object on waking; Show and Hide switch the canvas group's alpha between 1
// and 0 and do nothing when repeated.
void MissingController::Awake() { engine::Destroy(&gameObject()); }

void MissingController::Show() {
    if (_isShowing) return;
    if (auto* g = _canvasGroup.get()) g->SetAlpha(1);
    _isShowing = true;
}

void MissingController::Hide() {
    if (!_isShowing) return;
    if (auto* g = _canvasGroup.get()) g->SetAlpha(0);
    _isShowing = false;
}

}  // namespace game
