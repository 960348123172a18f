// Particle hits.
//
// Design notes
// - The hitting system's particles are compared with the hit point in world space (a system that
//   simulates in its local space has its particles carried into the world first).
// - A particle whose life was ended by an earlier hit of the same step is passed over: it is gone, and
//   one particle never spawns twice.
#include "game/world/ParticleHitSpawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/world/ParticleSpace.h"

namespace game {

void ParticleHitSpawner::CheckHits(const ParticleHitSpawner& s, engine::SceneCheckReport& report) {
    report.Require(s.spawnTarget, "spawnTarget");
    if (s.RandomDivider < 1) report.Problem("RandomDivider", "must be 1 or more");
}

void ParticleHitSpawner::Awake() { m_Particles.resize(kInitialBuffer); }

engine::GameObject* ParticleHitSpawner::Template() {
    engine::GameObject* t = spawnTarget.get();
    if (!t && !warned_) {
        engine::LogWarning(engine::Str(type().name, " \"", gameObject().path(), "\" has no spawnTarget; hits spawn nothing"));
        warned_ = true;
    }
    return t;
}

void ParticleHitSpawner::OnParticleCollision(engine::GameObject& other) {
    engine::ParticleSystem* system = other.GetComponent<engine::ParticleSystem>();
    if (!system) return;
    if (m_Particles.size() < size_t(std::max(system->main.maxParticles, 0))) m_Particles.resize(size_t(system->main.maxParticles));
    const int n = system->GetParticles(std::span<engine::Particle>(m_Particles));
    system->GetCollisionEvents(gameObject(), _events);
    for (const engine::ParticleCollisionEvent& e : _events) {
        if (e.intersection == engine::Vec3(0)) continue;
        for (int i = 0; i < n; ++i) {
            engine::Particle& p = m_Particles[size_t(i)];
            if (p.remainingLifetime <= 0) continue;
            const engine::Vec3 at = ParticleWorldPosition(*system, p);
            const engine::Vec3 d = at - e.intersection;
            if (glm::dot(d, d) >= reachSquared_) continue;
            const engine::Color colour = p.GetCurrentColor(*system);
            if (colour.a > kVisibleAlpha && engine::Random::Range(1, RandomDivider + 1) == 1)
                if (Spawn(*system, p, at, colour)) system->SetParticles(m_Particles, n);
            break;
        }
    }
}

}  // namespace game
