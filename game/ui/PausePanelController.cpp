// Pause panel modes.
#include "game/ui/PausePanelController.h"

#include "game/ui/CanvasGroupExt.h"

namespace game {

void PausePanelController::Show() {
    shown_ = true;
    CanvasGroupExt::SetCanvas(_canvasGroup.get(), true);
}

void PausePanelController::Hide() {
    shown_ = false;
    CanvasGroupExt::SetCanvas(_canvasGroup.get(), false);
}

void PausePanelController::SetInGameMode() {
    _isGameMode = true;
    Hide();
}

void PausePanelController::Reset() {
    _isGameMode = false;
    Hide();
}

}  // namespace game
