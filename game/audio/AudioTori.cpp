// AudioTori: the call routine.
#include "game/audio/AudioTori.h"

#include "engine/scene/game_object.h"

namespace game {

// Plays random clips in an endless routine that OnEnable starts, on the source Awake fetched. Each
// pass draws a clip, a pitch and a pause from one random stream.
void AudioTori::Describe(engine::TypeBuilder<AudioTori>& t) {
    ENGINE_FIELD(t, aSource);
    ENGINE_FIELD(t, clips);
    ENGINE_FIELD(t, WaitSeconds);
    ENGINE_FIELD(t, minPitch);
    ENGINE_FIELD(t, maxPitch);
    ENGINE_FIELD(t, maxWaitTime);
}

float AudioTori::PlayingTime(const engine::AudioClip* clip, float pitch) {
    if (!clip) return 0;
    // A 3 s clip at pitch 0.5 takes 6 s. A pitch of zero or below falls back to the plain length,
    // which avoids dividing by zero.
    return pitch > 0 ? clip->length() / pitch : clip->length();
}

void AudioTori::Awake() { aSource = GetComponent<engine::AudioSource>(); }

void AudioTori::OnEnable() {
    if (calls_) StopRoutine(calls_);
    calls_ = StartRoutine(Calls());
}

engine::Routine AudioTori::Calls() {
    for (;;) {
        engine::AudioSource* s = aSource.get();
        const auto* clip = random_.Pick(clips);
        if (!s || !clip) co_return;  // nothing to call with
        s->pitch = random_.Range(minPitch, maxPitch);
        s->clip = *clip;
        s->Play();
        // maxWaitTime is an int, so the whole-number Range is picked: 8 gives pauses of 0 to 7 s.
        WaitSeconds = float(random_.Range(0, maxWaitTime)) + PlayingTime(clip->get(), s->pitch);
        co_await engine::WaitForSeconds(WaitSeconds);
    }
}

}  // namespace game
