// Reading and setting a particle system's emission rate.
#include "game/world/EmissionRate.h"

namespace game {

float EmissionRate(const engine::ParticleSystem& ps) { return ps.emission.rateOverTime.Max(); }
void SetEmissionRate(engine::ParticleSystem& ps, float rate) { ps.emission.rateOverTime = engine::MinMaxCurve(rate); }

}  // namespace game
