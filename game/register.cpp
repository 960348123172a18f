// The list of the game's component types; each subsystem adds its line here.
#include "game/register.h"

#include "engine/register.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
}

}  // namespace game
