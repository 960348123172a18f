// AudioInOutFadeVolume: a trigger zone that fades a source's volume to InsideVolume when a collider
// tagged desiredTag enters and to OutsideVolume when it leaves. Without a source of its own it acts on
// the current level music, taking the music's starting volume as its reference.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class AudioInOutFadeVolume : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> aSource;
    float InsideVolume = 0;
    float OutsideVolume = 0;
    float FadeSeconds = 5;
    std::string desiredTag = "Player";
    bool GetInsideVolumeFromTarget = false;   // InsideVolume := the reference volume
    bool GetOutsideVolumeFromTarget = false;  // OutsideVolume := the reference volume
    bool _initialized = false;

    // Finds the source and the reference volume; stays uninitialised (zone idle) without a source.
    void Initialize();
    // Replaces the running fade by one to v.
    void FadeTo(float v);

    static void Describe(engine::TypeBuilder<AudioInOutFadeVolume>& t);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::RoutineHandle fade_;
};

}  // namespace game
