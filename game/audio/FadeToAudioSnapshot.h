// FadeToAudioSnapshot: each time its object becomes active, the mixer moves to Snapshot over Seconds
// (of real time, as every snapshot transition).
#pragma once

#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace game {

class FadeToAudioSnapshot : public engine::Behaviour {
public:
    engine::AudioMixerSnapshot Snapshot;
    float Seconds = 5;

    static void Describe(engine::TypeBuilder<FadeToAudioSnapshot>& t);
    static void CheckAuthoring(const FadeToAudioSnapshot& f, engine::SceneCheckReport& r);

protected:
    void OnEnable() override;
};

}  // namespace game
