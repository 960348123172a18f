// Return home.
#include "game/flow/LoadHome.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/flow/GameManager.h"

namespace game {

// Asks the game manager for the home scene once, from Start; without a manager it logs a warning
// naming this object's path.
void LoadHome::Start() {
    if (GameManager* gm = GameManager::Instance()) gm->LoadHome();
    else engine::LogWarning(engine::Str("LoadHome on \"", gameObject().path(), "\": no game manager"));
}

}  // namespace game
