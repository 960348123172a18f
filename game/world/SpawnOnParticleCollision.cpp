// Enemies out of particle hits.
#include "game/world/SpawnOnParticleCollision.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_pool.h"
#include "game/characters/FadeEnemy.h"

namespace game {

namespace {
// Turns particle hits into pooled enemies, and body collisions into plain copies of the same
// template. Spawn colours the enemy, links it to the particle system's parent and spends the
// particle; OnCollisionEnter uses neither pool nor colour. Both do nothing without a template.
const engine::Quat kNoRotation(1, 0, 0, 0);
}

bool SpawnOnParticleCollision::Spawn(engine::ParticleSystem& system, engine::Particle& particle, const engine::Vec3& position,
                                     const engine::Color& colour) {
    engine::GameObject* prefab = Template();
    if (!prefab) return false;
    engine::GameObject* copy = engine::ObjectPool::Spawn(*prefab, position, kNoRotation);
    if (auto* fade = copy->GetComponent<FadeEnemy>()) {
        fade->StartColor = colour;
        if (engine::Renderer* sprite = fade->ItemSprite.get())
            if (engine::Material* m = sprite->material()) m->SetColor(colour);
        engine::Transform* parent = system.transform().parent();
        fade->mostro = parent ? &parent->gameObject() : nullptr;
        // Respawn comes last, so it runs with this hit's colour and mostro already in place.
        fade->Respawn();
    } else if (!warnedFade_) {
        engine::LogWarning(engine::Str("SpawnOnParticleCollision \"", gameObject().path(), "\": the spawned \"", prefab->name(),
                                       "\" has no FadeEnemy"));
        warnedFade_ = true;
    }
    // The particle is spent even when the copy has no FadeEnemy.
    particle.remainingLifetime = -1;
    return true;
}

void SpawnOnParticleCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kBodyLayer) return;
    engine::GameObject* prefab = Template();
    if (!prefab) return;
    // One copy for each contact: a body touching at three points leaves three.
    for (const engine::ContactPoint& c : collision.contacts) engine::Instantiate(*prefab, c.point, kNoRotation);
}

}  // namespace game
