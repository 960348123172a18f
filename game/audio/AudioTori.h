// AudioTori: random calls with pauses. Each call plays a clip chosen at random at a random pitch, then
// waits a random whole number of seconds in [0, maxWaitTime) beyond the call's playing time. Enabling
// the object again starts the calls afresh.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "game/audio/SoundRandom.h"

namespace game {

class AudioTori : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> aSource;  // its own, taken when created
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float WaitSeconds = 0;  // the last wait
    float minPitch = 0.35f;
    float maxPitch = 1.15f;
    int maxWaitTime = 8;

    // How long a clip plays at a pitch (its length at pitch 1).
    static float PlayingTime(const engine::AudioClip* clip, float pitch);

    static void Describe(engine::TypeBuilder<AudioTori>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Calls();
    engine::RoutineHandle calls_;
    SoundRandom random_;
};

}  // namespace game
