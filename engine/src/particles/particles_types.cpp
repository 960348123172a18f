// The particle system component types, made known to scene files.
#include "src/register_types.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/type.h"

namespace engine {

void RegisterParticlesTypes() {
    ENGINE_REGISTER(ParticleSystem);
}

}  // namespace engine
