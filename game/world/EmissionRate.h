// The emission rate of a particle system as the world's components read and set it: one number per
// second (the upper end of a random rate).
#pragma once

#include "engine/particles/particle_system.h"

namespace game {

float EmissionRate(const engine::ParticleSystem& ps);
void SetEmissionRate(engine::ParticleSystem& ps, float rate);

}  // namespace game
