// Level end and return home.
#include "game/flow/LevelTransitions.h"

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

void LoadHome::Update() {
    if (done_) return;
    done_ = true;
    if (GameManager* gm = GameManager::Instance()) gm->LoadHome();
}

}  // namespace game
