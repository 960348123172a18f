// The list of the game's component types; each subsystem adds its line here.
#include "game/register.h"

#include "engine/register.h"
#include "engine/scene/type.h"
#include "game/flow/CameraFadeOnStart.h"
#include "game/flow/CheckIfBelowLevel.h"
#include "game/rendering/CheckPixelResolution.h"
#include "game/rendering/LerpDitheringOverTime.h"
#include "game/rendering/PixelNostalgia.h"
#include "game/rendering/UpdatePixelNostalgia.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    // Flow.
    engine::RegisterType<CameraFadeOnStart>("CameraFadeOnStart");
    engine::RegisterType<CheckIfBelowLevel>("CheckIfBelowLevel");
    // Rendering.
    engine::RegisterType<PixelNostalgia>("PixelNostalgia");
    engine::RegisterType<CheckPixelResolution>("CheckPixelResolution");
    engine::RegisterType<UpdatePixelNostalgia>("UpdatePixelNostalgia");
    engine::RegisterType<LerpDitheringOverTime>("LerpDitheringOverTime");
}

}  // namespace game
