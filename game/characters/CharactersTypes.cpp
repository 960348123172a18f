// The characters' component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/characters/EnemyAudio.h"
#include "game/characters/EnemyNPC.h"
#include "game/characters/ExitWaypoint.h"
#include "game/characters/FadeEnemy.h"
#include "game/characters/FlyingNPC.h"
#include "game/characters/FlyingNPCDeath.h"
#include "game/characters/LineOfSight.h"
#include "game/characters/LineOfSightMostro.h"
#include "game/characters/LineOfSightNew.h"
#include "game/characters/NPCDeath.h"
#include "game/characters/NavArea.h"
#include "game/characters/ParticleNPCDeath.h"
#include "game/characters/Waypoint.h"

namespace game {

// Registers thirteen component types with the engine, one line per type, and keeps no state; a
// type added here also needs its header included above, and Cammello, CammelloItem and CheckCane
// are not in the list, so calling this does not register them.
void RegisterCharactersTypes() {
    ENGINE_REGISTER(EnemyNPC);
    ENGINE_REGISTER(Waypoint);
    ENGINE_REGISTER(ExitWaypoint);
    ENGINE_REGISTER(NavArea);
    ENGINE_REGISTER(EnemyAudio);
    ENGINE_REGISTER(NPCDeath);
    ENGINE_REGISTER(FadeEnemy);
    ENGINE_REGISTER(ParticleNPCDeath);
    ENGINE_REGISTER(FlyingNPCDeath);
    ENGINE_REGISTER(FlyingNPC);
    ENGINE_REGISTER(LineOfSightNew);
    ENGINE_REGISTER(LineOfSightMostro);
    ENGINE_REGISTER(LineOfSight);
}

}  // namespace game
