// The characters' component types.
#include "game/register.h"

#include "engine/scene/type.h"

namespace game {

void RegisterCharactersTypes() {
}

}  // namespace game
