// Applies the scene's walking speed to the player.
#include "game/player/SetPlayerSpeed.h"

#include "engine/scene/game_object.h"
#include "game/player/FirstPersonDrifter.h"

namespace game {

void SetPlayerSpeed::Start() {
    engine::GameObject* player = engine::FindWithTag("Player");
    if (!player) return;
    if (auto* drifter = player->GetComponent<FirstPersonDrifter>()) drifter->NewSpeed(Speed);
}

}  // namespace game
