// Where another object's particles hit this one, now and then a pooled sound object is placed at a
// visible particle; the particle flies on.
#pragma once

#include "game/world/ParticleHitSpawner.h"

namespace game {

class PlaySoundOnParticleHit : public ParticleHitSpawner {
public:
    static constexpr float kReachSquared = 0.25f;

    PlaySoundOnParticleHit() : ParticleHitSpawner(5, kReachSquared) {}

    static void Describe(engine::TypeBuilder<PlaySoundOnParticleHit>& t) { DescribeHits(t); }
    static void CheckAuthoring(const PlaySoundOnParticleHit& s, engine::SceneCheckReport& report) { CheckHits(s, report); }

protected:
    bool Spawn(engine::ParticleSystem& system, engine::Particle& particle, const engine::Vec3& position,
               const engine::Color& colour) override;
};

}  // namespace game
