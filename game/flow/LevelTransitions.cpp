// Level end, return home, and the pointer at scene start.
#include "game/flow/LevelTransitions.h"

#include "engine/core/log.h"
#include "game/flow/GameManager.h"
#include "game/input/ControllerManager.h"

namespace game {

namespace {
// Scene components that act once from Start, sending level changes to the game manager and pointer
// changes to the controller manager. Both managers are looked up at the moment of the call, so a
// scene that lacks one logs a warning and runs on. LockMouse also offers its two pointer calls to
// scene events.
void SetCursorVisible(bool visible) {
    if (ControllerManager* cm = ControllerManager::Instance()) cm->SetIsCursoVisible(visible);
    else engine::LogWarning("No controller manager: the pointer is left as it is");
}
}  // namespace

void LoadNextLevel::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::LogWarning(engine::Str("LoadNextLevel on \"", gameObject().path(), "\": no game manager, the level goes on"));
        return;
    }
    // LevelEnd comes before LoadLevel so that the level is closed before the next scene is
    // requested.
    gm->LevelEnd();
    loadHome = false;
    gm->LoadLevel(LevelIndex);
}

void LoadHome::Start() {
    if (GameManager* gm = GameManager::Instance()) gm->LoadHome();
    else engine::LogWarning(engine::Str("LoadHome on \"", gameObject().path(), "\": no game manager"));
}

void LockMouse::LockCursor() { SetCursorVisible(false); }
void LockMouse::UnlockCursor() { SetCursorVisible(true); }

void ShowUnlockMouse::Start() { SetCursorVisible(true); }

}  // namespace game
