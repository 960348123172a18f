// SoundOverTime: the per-frame fade.
#include "game/audio/SoundOverTime.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace game {

// Writes an eased volume to its source frame by frame, then switches itself off. Awake settles the
// source and the start volume, OnEnable rewinds timePassed, and Update turns elapsed time into an
// eased fraction and that into a volume.
void SoundOverTime::Describe(engine::TypeBuilder<SoundOverTime>& t) {
    ENGINE_FIELD(t, StartVolume);
    ENGINE_FIELD(t, EndVolume);
    ENGINE_FIELD(t, Seconds);
    ENGINE_FIELD(t, timePassed);
    ENGINE_FIELD(t, UpdateFloat);
    ENGINE_FIELD(t, LerpFloat);
    ENGINE_FIELD(t, GetClipVolume);
    ENGINE_FIELD(t, ThisClip);
    ENGINE_FIELD(t, DeactivateAfterFade);
}

void SoundOverTime::Awake() {
    if (!ThisClip) ThisClip = GetComponent<engine::AudioSource>();
    if (GetClipVolume && ThisClip) StartVolume = ThisClip->volume;
    timePassed = 0;
}

void SoundOverTime::OnEnable() { timePassed = 0; }

void SoundOverTime::Update() {
    // Leaving here also keeps a fade with Seconds 0 from finishing during a pause.
    if (engine::Time::TimeScale() == 0) return;
    // The cap makes the last fraction exactly 1, which the end test below needs. With Seconds 3,
    // 0.75 s gives 0.25, eased to about 0.156.
    timePassed = std::min(Seconds, timePassed + engine::Time::DeltaTime());
    // A fade of no length is over at once.
    LerpFloat = Seconds > 0 ? engine::math::SmoothStep01(timePassed / Seconds) : 1.0f;
    UpdateFloat = engine::math::LerpUnclamped(StartVolume, EndVolume, LerpFloat);
    engine::AudioSource* s = ThisClip.get();
    if (s) s->volume = UpdateFloat;
    if (LerpFloat >= 1) {
        if (DeactivateAfterFade && s) s->gameObject().SetActive(false);
        SetEnabled(false);
    }
}

}  // namespace game
