// The items' component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/items/InventoryManager.h"

namespace game {

void RegisterItemsTypes() {
    ENGINE_REGISTER(InventoryManager);
}

}  // namespace game
