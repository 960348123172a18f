// The replacement player announces itself to the inventory.
#include "game/items/InventoryGetNewPlayer.h"

#include "game/items/InventoryManager.h"

namespace game {

void InventoryGetNewPlayer::Start() {
    if (InventoryManager* inventory = InventoryManager::Instance()) inventory->GetPlayer();
}

}  // namespace game
