// The pulsing emission rate.
#include "game/world/ParticleEmissionPingPong.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/world/EmissionRate.h"

namespace game {

// Drives a particle system's emission rate as a triangle wave of game time. Awake settles which
// system is meant, and Start takes its rate as the peak, which must happen before Update first
// overwrites that rate. Update then writes what RateAt derives from the clock alone, so no phase
// is stored between frames.
void ParticleEmissionPingPong::Describe(engine::TypeBuilder<ParticleEmissionPingPong>& t) {
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, PingPongSpeed);
}

void ParticleEmissionPingPong::CheckAuthoring(const ParticleEmissionPingPong& p, engine::SceneCheckReport& report) {
    if (!p.ps && !p.GetComponent<engine::ParticleSystem>())
        report.Problem("ps", "a required reference is missing (no particle system on its object either)");
}

void ParticleEmissionPingPong::Awake() {
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
}

void ParticleEmissionPingPong::Start() {
    if (engine::ParticleSystem* system = ps.get()) StartRate = EmissionRate(*system);
}

float ParticleEmissionPingPong::RateAt(double gameTime) const {
    // A zero rate would make the fold's period zero, and fmod by zero gives NaN.
    if (StartRate <= 0) return 0;
    // Folded in double precision: game time grows without bound.
    const double length = StartRate, t = std::fmod(gameTime * PingPongSpeed, 2 * length);
    // With StartRate 50 and speed 20, time 2 gives 40 on the way up and time 4 folds 80 back to
    // 20. A negative speed leaves a negative remainder, which one period lifts into range.
    return float(length - std::fabs((t < 0 ? t + 2 * length : t) - length));
}

void ParticleEmissionPingPong::Update() {
    engine::ParticleSystem* system = ps.get();
    if (!system || engine::Time::TimeScale() == 0) return;
    SetEmissionRate(*system, RateAt(engine::Time::GameTimeExact()));
}

}  // namespace game
