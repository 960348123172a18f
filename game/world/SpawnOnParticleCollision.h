// Where another object's particles hit this one, now and then a pooled enemy comes out of a visible
// particle, in its colour, and the particle is spent; bodies on the enemies' layer that collide with it
// leave a copy of the template at each contact point.
#pragma once

#include "engine/physics/collision.h"
#include "game/world/ParticleHitSpawner.h"

namespace game {

class SpawnOnParticleCollision : public ParticleHitSpawner {
public:
    static constexpr float kReachSquared = 0.55f;
    static constexpr int kBodyLayer = 9;  // "NPC"

    SpawnOnParticleCollision() : ParticleHitSpawner(15, kReachSquared) {}

    static void Describe(engine::TypeBuilder<SpawnOnParticleCollision>& t) { DescribeHits(t); }
    static void CheckAuthoring(const SpawnOnParticleCollision& s, engine::SceneCheckReport& report) { CheckHits(s, report); }

protected:
    bool Spawn(engine::ParticleSystem& system, engine::Particle& particle, const engine::Vec3& position,
               const engine::Color& colour) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool warnedFade_ = false;
};

}  // namespace game
