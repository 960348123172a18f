// The monster's and the wandering characters' component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/characters/AgentDynamicAnimationSpeed.h"
#include "game/characters/Cammello.h"
#include "game/characters/CammelloItem.h"
#include "game/characters/CheckCane.h"
#include "game/characters/Labirinto1Player.h"
#include "game/characters/Livello_5_Deserto_Cammello.h"
#include "game/characters/Livello_5_Deserto_Cane.h"
#include "game/characters/LooperAI.h"
#include "game/characters/MostroNPC.h"
#include "game/characters/MovingItemNPC.h"
#include "game/characters/NavMeshNPC.h"
#include "game/characters/Omino.h"
#include "game/characters/VagoneNavMeshNPC.h"

namespace game {

// Hands the component classes of the monster and the other wandering characters to the engine's
// type registry, one macro call for each class. The macro is given the bare class name, so a new
// component here needs both its header among the includes and its own line in this list. Waypoint,
// from the same folder, is not registered by this function.
void RegisterWanderersTypes() {
    ENGINE_REGISTER(MostroNPC);
    ENGINE_REGISTER(Cammello);
    ENGINE_REGISTER(CammelloItem);
    ENGINE_REGISTER(CheckCane);
    ENGINE_REGISTER(Omino);
    ENGINE_REGISTER(NavMeshNPC);
    ENGINE_REGISTER(MovingItemNPC);
    ENGINE_REGISTER(LooperAI);
    ENGINE_REGISTER(VagoneNavMeshNPC);
    ENGINE_REGISTER(Labirinto1Player);
    ENGINE_REGISTER(AgentDynamicAnimationSpeed);
    ENGINE_REGISTER(Livello_5_Deserto_Cammello);
    ENGINE_REGISTER(Livello_5_Deserto_Cane);
}

}  // namespace game
