// Where another object's particles hit this one, the particle nearest each hit point takes a colour
// drawn at random from collisionGradient.
#pragma once

#include <vector>

#include "engine/core/gradient.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class ChangeParticleColorOnCollision : public engine::Behaviour {
public:
    engine::Gradient collisionGradient;
    std::vector<engine::Particle> particles;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;

    static void Describe(engine::TypeBuilder<ChangeParticleColorOnCollision>& t) { ENGINE_FIELD(t, collisionGradient); }

protected:
    void OnParticleCollision(engine::GameObject& other) override;
};

}  // namespace game
