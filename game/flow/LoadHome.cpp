// Return home.
#include "game/flow/LoadHome.h"

#include "game/flow/GameManager.h"

namespace game {

void LoadHome::Update() {
    if (done_) return;
    done_ = true;
    if (GameManager* gm = GameManager::Instance()) gm->LoadHome();
}

}  // namespace game
