// Particles of its own system entering the system's trigger play a random clip at a random pitch and
// volume; with KillOnTrigger they are spent.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class PlaySoundOnParticleTrigger : public engine::Behaviour {
public:
    static constexpr float kPitchMin = 0.85f, kPitchMax = 1.5f;
    static constexpr float kVolumeMin = 0.45f, kVolumeMax = 0.7f;

    engine::Ref<engine::ParticleSystem> ps;   // its own when not set
    engine::Ref<engine::AudioSource> aSource;
    std::vector<std::shared_ptr<engine::AudioClip>> CollisionClips;
    bool KillOnTrigger = false;
    std::vector<engine::Particle> enter;      // the particles that entered in the last step

    static void Describe(engine::TypeBuilder<PlaySoundOnParticleTrigger>& t);
    static void CheckAuthoring(const PlaySoundOnParticleTrigger& p, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnParticleTrigger() override;
};

}  // namespace game
