// Touch spots.
#include "game/platform/AchievementTrigger.h"

#include "engine/physics/collider.h"
#include "game/platform/AchievementManager.h"

namespace game {

// Passes the player's entry on to the achievement manager; other colliders are ignored, as is an
// entry while no manager exists.
void AchievementTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* manager = AchievementManager::Instance()) manager->Touch(id);
}

}  // namespace game
