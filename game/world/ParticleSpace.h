// Where a particle is in the world, whatever space its system simulates in.
#pragma once

#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"

namespace game {

inline engine::Vec3 ParticleWorldPosition(const engine::ParticleSystem& system, const engine::Particle& p) {
    if (system.main.simulationSpace == engine::ParticleSimulationSpace::World) return p.position;
    return system.transform().TransformPoint(p.position);
}

}  // namespace game
