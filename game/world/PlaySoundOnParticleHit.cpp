// Sounds at particle hits.
#include "game/world/PlaySoundOnParticleHit.h"

#include "engine/scene/object_pool.h"

namespace game {

// Places a pooled copy of the template, unrotated, at the hit position; without a template nothing
// is placed, and the result is false either way.
bool PlaySoundOnParticleHit::Spawn(engine::ParticleSystem&, engine::Particle&, const engine::Vec3& position, const engine::Color&) {
    if (engine::GameObject* prefab = Template()) engine::ObjectPool::Spawn(*prefab, position, engine::Quat(1, 0, 0, 0));
    return false;
}

}  // namespace game
