// FootstepsGiungla: the jungle's lighting particle carpet. On each trigger step of its particle system,
// the particles that entered the trigger zone (around the player) turn white and those that left it turn
// fully transparent.
#pragma once

#include <vector>

#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"

namespace game {

class FootstepsGiungla : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<FootstepsGiungla>&) {}

protected:
    void Awake() override;
    void OnParticleTrigger() override;

private:
    engine::Ref<engine::ParticleSystem> system_;
    std::vector<engine::Particle> enter_, exit_;  // kept between steps: no allocation once grown
};

}  // namespace game
