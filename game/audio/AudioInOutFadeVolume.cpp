// AudioInOutFadeVolume: initialisation and the enter / exit fades.
#include "game/audio/AudioInOutFadeVolume.h"

#include "engine/scene/game_object.h"
#include "game/audio/MusicLevel.h"
#include "game/audio/SourceFade.h"

namespace game {

// Fades a source towards one of two volumes as a tagged collider enters or leaves. Initialize
// finds the source and a reference volume, first in Awake and again on a trigger event while none
// has been found. The handlers then pass their target to FadeTo.
void AudioInOutFadeVolume::Describe(engine::TypeBuilder<AudioInOutFadeVolume>& t) {
    ENGINE_FIELD(t, aSource);
    ENGINE_FIELD(t, InsideVolume);
    ENGINE_FIELD(t, OutsideVolume);
    ENGINE_FIELD(t, FadeSeconds);
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, GetInsideVolumeFromTarget);
    ENGINE_FIELD(t, GetOutsideVolumeFromTarget);
}

void AudioInOutFadeVolume::Awake() { Initialize(); }

void AudioInOutFadeVolume::Initialize() {
    float reference = 0;
    if (!aSource) {
        MusicLevel* music = MusicLevel::I();
        if (music && music->Source()) {
            aSource = music->Source();
            reference = music->StartVolume();
        }
    } else {
        // For an assigned source the reference is its volume at this moment, so this must run
        // before any fade changes it.
        reference = aSource->volume;
    }
    if (!aSource) return;
    _initialized = true;
    if (GetInsideVolumeFromTarget) InsideVolume = reference;
    if (GetOutsideVolumeFromTarget) OutsideVolume = reference;
}

void AudioInOutFadeVolume::FadeTo(float v) {
    // The old fade is stopped first, or both would write the volume; the new one takes over on a
    // quick exit and return.
    if (fade_) StopRoutine(fade_);
    fade_ = StartRoutine(FadeSourceValue(aSource, &engine::AudioSource::volume, v, FadeSeconds));
}

void AudioInOutFadeVolume::OnTriggerEnter(engine::Collider& other) {
    if (!_initialized) Initialize();
    if (!_initialized || !other.CompareTag(desiredTag)) return;
    FadeTo(InsideVolume);
}

void AudioInOutFadeVolume::OnTriggerExit(engine::Collider& other) {
    if (!_initialized) Initialize();
    if (!_initialized || !other.CompareTag(desiredTag)) return;
    FadeTo(OutsideVolume);
}

}  // namespace game
