// SoundOverTime: a one-shot volume fade of a source from StartVolume to EndVolume over Seconds of game
// time, eased by x²(3 − 2x); restarts each time it is enabled, and at its end disables itself (and
// deactivates the source's object when asked to). It stands still while the game is paused.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace game {

class SoundOverTime : public engine::Behaviour {
public:
    float StartVolume = 0;
    float EndVolume = 0;
    float Seconds = 3;
    float timePassed = 0;
    float UpdateFloat = 0;  // the volume last written
    float LerpFloat = 0;    // the eased progress
    bool GetClipVolume = false;  // StartVolume := the source's volume when created
    engine::Ref<engine::AudioSource> ThisClip;
    bool DeactivateAfterFade = false;

    static void Describe(engine::TypeBuilder<SoundOverTime>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
