// The picture's component types: the pixel look and what drives it.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/rendering/CheckPixelResolution.h"
#include "game/rendering/LerpDitheringOverTime.h"
#include "game/rendering/PixelNostalgia.h"
#include "game/rendering/UpdatePixelNostalgia.h"

namespace game {

void RegisterRenderingTypes() {
    ENGINE_REGISTER(PixelNostalgia);
    ENGINE_REGISTER(CheckPixelResolution);
    ENGINE_REGISTER(UpdatePixelNostalgia);
    ENGINE_REGISTER(LerpDitheringOverTime);
}

}  // namespace game
