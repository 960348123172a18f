// The items' component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/items/CameraShake.h"
#include "game/items/InventoryGetNewPlayer.h"
#include "game/items/InventoryManager.h"
#include "game/items/Item.h"
#include "game/items/PlayEyeImage.h"
#include "game/items/SoundsManager.h"

namespace game {

// Registers the item components with the engine, from the inventory and the collectibles to the
// sounds. A component added to this group needs its own line here and its header included above.
void RegisterItemsTypes() {
    ENGINE_REGISTER(InventoryManager);
    ENGINE_REGISTER(CameraShake);
    ENGINE_REGISTER(Item);
    ENGINE_REGISTER(TriggerTargetItem);
    ENGINE_REGISTER(SoundsManager);
    ENGINE_REGISTER(PlayEyeImage);
    ENGINE_REGISTER(InventoryGetNewPlayer);
}

}  // namespace game
