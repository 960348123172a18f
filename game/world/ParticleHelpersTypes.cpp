// The particle and physics helpers' component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/world/ChangeParticleColorOnCollision.h"
#include "game/world/EmitParticlesOnMeshVertices.h"
#include "game/world/EnableParticleEmission.h"
#include "game/world/EnableRandomSeed.h"
#include "game/world/ForceOnStart.h"
#include "game/world/MultiplyCollisionForce.h"
#include "game/world/MultiplyCollisionForceParticles.h"
#include "game/world/MultiplyTargetCollisionForce.h"
#include "game/world/ParticleEmissionPingPong.h"
#include "game/world/ParticlesPositionRange.h"
#include "game/world/PlaySoundOnParticleHit.h"
#include "game/world/PlaySoundOnParticleTrigger.h"
#include "game/world/RandomMaterial.h"
#include "game/world/RandomMaterialTarget.h"
#include "game/world/RandomMeshArray.h"
#include "game/world/SpawnOnParticleCollision.h"
#include "game/world/SwitchKinematicOnCollision.h"

namespace game {

// Hands the group's component classes to the engine's type registration, one ENGINE_REGISTER call
// per class, with no condition and no state of its own. ParticleHitSpawner has no call here
// because it is abstract: its Spawn is pure virtual, so no object of that exact class can exist. A
// component added to the group needs its header included above as well as a call here, since the
// macro is given the class by its bare name inside this namespace.
void RegisterParticleHelpersTypes() {
    ENGINE_REGISTER(SpawnOnParticleCollision);
    ENGINE_REGISTER(PlaySoundOnParticleHit);
    ENGINE_REGISTER(PlaySoundOnParticleTrigger);
    ENGINE_REGISTER(ChangeParticleColorOnCollision);
    ENGINE_REGISTER(MultiplyCollisionForceParticles);
    ENGINE_REGISTER(EmitParticlesOnMeshVertices);
    ENGINE_REGISTER(ParticlesPositionRange);
    ENGINE_REGISTER(ParticleEmissionPingPong);
    ENGINE_REGISTER(EnableParticleEmission);
    ENGINE_REGISTER(EnableRandomSeed);
    ENGINE_REGISTER(MultiplyCollisionForce);
    ENGINE_REGISTER(MultiplyTargetCollisionForce);
    ENGINE_REGISTER(SwitchKinematicOnCollision);
    ENGINE_REGISTER(ForceOnStart);
    ENGINE_REGISTER(RandomMaterial);
    ENGINE_REGISTER(RandomMaterialTarget);
    ENGINE_REGISTER(RandomMeshArray);
}

}  // namespace game
