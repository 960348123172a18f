// PlaySoundThenKill: one sound on a pooled object. Each time the object is enabled (spawned from its
// pool) it plays a clip chosen at random at a random volume in [0.55, 0.85], waits for the clip to end
// (game time) and returns the object to its pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "game/audio/SoundRandom.h"

namespace game {

class PlaySoundThenKill : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> aSource;  // its own when not set
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float minPitch = 0.85f;  // kept for the scenes; the pitch is the source's own
    float maxPitch = 1.15f;

    static constexpr float kMinVolume = 0.55f;
    static constexpr float kMaxVolume = 0.85f;

    static void Describe(engine::TypeBuilder<PlaySoundThenKill>& t);

protected:
    void OnEnable() override;

private:
    engine::Routine PlayThenDespawn();
    engine::RoutineHandle routine_;
    SoundRandom random_;
};

}  // namespace game
