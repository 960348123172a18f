// The prototype characters: the side-view box and the rolling sphere with their test player bodies.
#include "game/register.h"

#include "engine/scene/type.h"

namespace game {

void RegisterPrototypeTypes() {}

}  // namespace game
