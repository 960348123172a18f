// Level end.
#include "game/flow/LoadNextLevel.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/flow/GameManager.h"

namespace game {

// Closes the current level and then requests LevelIndex, so the level's end is handled before the
// scene change. Without a game manager neither happens.
void LoadNextLevel::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::LogWarning(engine::Str("LoadNextLevel on \"", gameObject().path(), "\": no game manager, the level goes on"));
        return;
    }
    gm->LevelEnd();
    loadHome = false;
    gm->LoadLevel(LevelIndex);
}

}  // namespace game
