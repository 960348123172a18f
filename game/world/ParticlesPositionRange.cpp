// Particle heights by the player's distance.
#include "game/world/ParticlesPositionRange.h"

#include "engine/core/log.h"

namespace game {

// Rewrites the height of each live particle every frame from its distance to the player. Start
// derives Difference, the radius that stays low, and Update reads the particles into a buffer,
// asks Height for each one and writes the buffer back. Difference is computed just once, so a
// later change to distance widens the rise without moving where it begins.
void ParticlesPositionRange::Describe(engine::TypeBuilder<ParticlesPositionRange>& t) {
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, player);
    ENGINE_FIELD(t, distance);
    ENGINE_FIELD(t, LerpDistance);
    ENGINE_FIELD(t, PositionRange);
    ENGINE_FIELD(t, transformY);
}

void ParticlesPositionRange::CheckAuthoring(const ParticlesPositionRange& p, engine::SceneCheckReport& report) {
    if (!p.ps && !p.GetComponent<engine::ParticleSystem>())
        report.Problem("ps", "a required reference is missing (no particle system on its object either)");
    report.Require(p.player, "player");
    if (p.distance <= 0) report.Problem("distance", "must be positive");
}

void ParticlesPositionRange::Awake() {
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
}

void ParticlesPositionRange::Start() {
    Difference = distance - LerpDistance;
    // Works out to LerpDistance again: 10 - (10 - 5) = 5.
    InitialDistance = distance - Difference;
    if (!ps || !player) engine::LogWarning(engine::Str("ParticlesPositionRange \"", gameObject().path(), "\" has ", !ps ? "no particle system" : "no player", "; nothing rises"));
}

float ParticlesPositionRange::Height(float d) const {
    // With distance 10 and Difference 5, d = 10 gives s = 0.5 and, for a PositionRange of 2, a
    // height 1 above transformY. A width of zero or less becomes a plain step at Difference
    // instead of a division.
    const float s = distance > 0 ? engine::math::Clamp01((d - Difference) / distance) : (d > Difference ? 1.0f : 0.0f);
    return transformY + engine::math::SmoothStep01(s) * PositionRange;
}

void ParticlesPositionRange::Update() {
    engine::ParticleSystem* system = ps.get();
    engine::GameObject* p = player.get();
    if (!system || !p) return;
    const engine::Vec3 at = p->transform().localPosition();
    const int n = system->GetParticles(particles);
    for (int i = 0; i < n; ++i) {
        engine::Vec3& pos = particles[size_t(i)].position;
        // Measured in three dimensions and before pos.y changes, so the particle's present height
        // counts in the distance.
        const float d = glm::distance(pos, at);
        UpdateDistance = d - Difference;
        pos.y = Height(d);
    }
    // The loop edits only this component's buffer; without this call the system would not see the
    // new heights.
    system->SetParticles(particles, n);
}

}  // namespace game
