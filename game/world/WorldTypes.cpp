// The world's component types: distance spheres, trigger volumes, animated textures.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/world/AnimateSpriteUV.h"

namespace game {

void RegisterWorldTypes() {
    ENGINE_REGISTER(AnimateSpriteUV);
}

}  // namespace game
