// Level end.
#include "game/flow/LoadNextLevel.h"

#include "game/flow/GameManager.h"

namespace game {

void LoadNextLevel::Update() {
    if (done_) return;
    done_ = true;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->LevelEnd();
    loadHome = false;
    gm->LoadLevel(LevelIndex);
}

}  // namespace game
