// Home scene start.
#include "game/ui/VFXMenu.h"

#include "game/flow/GameManager.h"
#include "game/input/ControllerManager.h"

namespace game {

void VFXMenu::Start() {
    if (auto* gm = GameManager::Instance()) gm->FadeIn(0, false);
    if (auto* cm = ControllerManager::Instance()) cm->SetIsCursoVisible(true);
}

}  // namespace game
