// Recolouring hitting particles.
#include "game/world/ChangeParticleColorOnCollision.h"

#include <limits>

#include "engine/core/random.h"
#include "game/world/ParticleSpace.h"

namespace game {

// Reads the hitting system's particles into a buffer, recolours the one nearest each hit point and
// writes the buffer back once. Both vectors are members, so they are kept from one collision to
// the next.
void ChangeParticleColorOnCollision::OnParticleCollision(engine::GameObject& other) {
    engine::ParticleSystem* system = other.GetComponent<engine::ParticleSystem>();
    if (!system) return;
    if (system->GetCollisionEvents(gameObject(), collisionEvents) == 0) return;
    const int n = system->GetParticles(particles);
    bool changed = false;
    for (const engine::ParticleCollisionEvent& e : collisionEvents) {
        if (e.intersection == engine::Vec3(0)) continue;
        int nearest = -1;
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < n; ++i) {
            const engine::Vec3 d = ParticleWorldPosition(*system, particles[size_t(i)]) - e.intersection;
            const float d2 = glm::dot(d, d);
            // Squared distances sort like distances and need no root; on a tie the lower index
            // wins.
            if (d2 < best) {
                best = d2;
                nearest = i;
            }
        }
        if (nearest < 0) continue;
        particles[size_t(nearest)].startColor = collisionGradient.Evaluate(engine::Random::value());
        changed = true;
    }
    // Without this the new colours would exist only in the buffer.
    if (changed) system->SetParticles(particles, n);
}

}  // namespace game
