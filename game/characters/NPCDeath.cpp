// An enemy's touch.
#include "game/characters/NPCDeath.h"

#include "engine/scene/game_object.h"
#include "game/characters/EnemyNPC.h"
#include "game/items/InventoryManager.h"

namespace game {

// Passes an NPC's touch to EnemyNPC::Death, showing the inventory first when PlayerHit is set.
// While the inventory reports Dying or Damage, touches are ignored, so hits do not pile up.
void NPCDeath::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("NPC")) return;
    InventoryManager* inventory = InventoryManager::Instance();
    if (inventory && (inventory->Dying || inventory->Damage)) return;
    EnemyNPC* enemy = other.gameObject().GetComponentInParent<EnemyNPC>();
    if (!enemy) return;
    if (PlayerHit && inventory) inventory->ShowInventory();
    enemy->Death(PlayerHit);
}

}  // namespace game
