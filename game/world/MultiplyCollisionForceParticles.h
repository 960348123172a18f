// Collects the collision events of its own particle system's hits; nothing more comes of them.
#pragma once

#include <vector>

#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class MultiplyCollisionForceParticles : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;  // its own when not set
    std::vector<engine::ParticleCollisionEvent> collisionEvents;

    static void Describe(engine::TypeBuilder<MultiplyCollisionForceParticles>& t) { ENGINE_FIELD(t, ps); }

protected:
    void Awake() override {
        if (!ps) ps = GetComponent<engine::ParticleSystem>();
    }
    void OnParticleCollision(engine::GameObject& other) override {
        if (engine::ParticleSystem* system = ps.get()) system->GetCollisionEvents(other, collisionEvents);
    }
};

}  // namespace game
