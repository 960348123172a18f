// ParticleLerpSphere: the rates taken when it starts and the cross-fade.
#include "game/world/ParticleLerpSphere.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/world/EmissionRate.h"

namespace game {

// Cross-fades two emission rates between one pair of limits. OnStart derives both limits from
// Foresta alone, so it has to run before Write changes that system's rate; ForestaTemp's own rate
// is never read. Capture refuses when either system is missing, and Write turns a blend factor
// into the two opposite rates.
void ParticleLerpSphere::OnStart() {
    if (engine::ParticleSystem* f = Foresta.get()) {
        FullRate = EmissionRate(*f);
        // A rate of 45 gives 4; one below 10 gives 0, so that end of the fade emits nothing.
        EndRate = std::floor(FullRate / 10);
    }
}

bool ParticleLerpSphere::Capture() {
    if (Foresta && ForestaTemp) return true;
    engine::LogError(engine::Str("ParticleLerpSphere on \"", gameObject().path(), "\": needs Foresta and ForestaTemp"));
    return false;
}

void ParticleLerpSphere::Write(float factor) {
    // Factor 0 is the centre: with limits 4 and 45, Foresta gets 4 and ForestaTemp 45, and factor
    // 1 swaps them.
    UpdateFloatForesta = engine::math::Lerp(EndRate, FullRate, factor);
    UpdateFloatForestaTemp = engine::math::Lerp(FullRate, EndRate, factor);
    if (engine::ParticleSystem* f = Foresta.get()) SetEmissionRate(*f, UpdateFloatForesta);
    if (engine::ParticleSystem* f = ForestaTemp.get()) SetEmissionRate(*f, UpdateFloatForestaTemp);
}

void ParticleLerpSphere::CheckAuthoring(const ParticleLerpSphere& s, engine::SceneCheckReport& report) {
    report.Require(s.Foresta, "Foresta");
    report.Require(s.ForestaTemp, "ForestaTemp");
}

void ParticleLerpSphere::Describe(engine::TypeBuilder<ParticleLerpSphere>& t) {
    ENGINE_FIELD(t, Foresta);
    ENGINE_FIELD(t, ForestaTemp);
    ENGINE_FIELD(t, FullRate);
    ENGINE_FIELD(t, EndRate);
    ENGINE_FIELD(t, UpdateFloatForesta);
    ENGINE_FIELD(t, UpdateFloatForestaTemp);
}

}  // namespace game
