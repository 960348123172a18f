// The prototype characters: the side-view box and the rolling sphere with their test player bodies.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/characters/PrototypeAIs.h"

namespace game {

void RegisterPrototypeTypes() {
    ENGINE_REGISTER(RedBox2DAI);
    ENGINE_REGISTER(RedSphereAI);
    ENGINE_REGISTER(PlayerMovement2D);
    ENGINE_REGISTER(PlayerMovement);
}

}  // namespace game
