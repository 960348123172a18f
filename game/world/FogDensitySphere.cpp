// FogDensitySphere: the captured density, its blend and its return.
#include "game/world/FogDensitySphere.h"

#include "engine/render/render_settings.h"

namespace game {

// Captures the scene-wide fog density, which Write uses as the far end of its blend and OnExit
// restores; both depend on Capture having run first.
bool FogDensitySphere::Capture() {
    InitialDensity = engine::RenderSettings::Current().fogDensity;
    return true;
}

void FogDensitySphere::Write(float factor) {
    // Factor 0 gives the target: captured 0.04, target 0 and factor 0.25 write 0.01.
    UpdateFloat = engine::math::Lerp(TargetDensity, InitialDensity, factor);
    engine::RenderSettings::Current().fogDensity = UpdateFloat;
}

void FogDensitySphere::OnExit() { engine::RenderSettings::Current().fogDensity = InitialDensity; }

void FogDensitySphere::Describe(engine::TypeBuilder<FogDensitySphere>& t) {
    ENGINE_FIELD(t, TargetDensity);
    ENGINE_FIELD(t, InitialDensity);
    ENGINE_FIELD(t, UpdateFloat);
}

}  // namespace game
