// Audio sources: the component's operations, carried out by the audio module's voices.
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_module.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// The module to stop voices on: never added just for that.
AudioModule* Existing() { return Engine::HasCurrent() ? Engine::Current().Get<AudioModule>() : nullptr; }
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    ENGINE_FIELD(t, clip);
    ENGINE_FIELD(t, outputAudioMixerGroup);
    ENGINE_FIELD(t, mute);
    ENGINE_FIELD(t, playOnAwake);
    ENGINE_FIELD(t, loop);
    ENGINE_FIELD(t, volume);
    ENGINE_FIELD(t, pitch);
    ENGINE_FIELD(t, spatialBlend);
    ENGINE_FIELD(t, minDistance);
    ENGINE_FIELD(t, maxDistance);
    ENGINE_FIELD(t, rolloffMode);
    ENGINE_METHOD(t, Play);
    ENGINE_METHOD(t, Stop);
    ENGINE_METHOD(t, Pause);
    ENGINE_METHOD(t, UnPause);
}

// Goes through Existing, so destroying a source when no engine or audio module is around does
// nothing.
AudioSource::~AudioSource() {
    if (AudioModule* m = Existing()) m->StopAllOf(*this);
}

// Runs at each enable, not just the first. OnDisable has stopped the source and cleared its start
// time by then, so re-enabling plays from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Uses up the start time before any check, so a call on a disabled source clears it too. After
// SetTime(2) on a silent source, the first Play starts at 2 s and the next one at 0.
void AudioSource::Play() {
    paused_ = false;
    const float from = startTime_;
    startTime_ = 0;
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    AudioModule& m = AudioModule::Of(Engine::Current());
    if (!clip) {
        m.StopVoice(*this);
        return;
    }
    m.StartVoice(*this, clip, from);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !enabled() || !gameObject().activeInHierarchy()) return;
    AudioModule::Of(Engine::Current()).StartOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Stop() {
    paused_ = false;
    startTime_ = 0;
    if (AudioModule* m = Existing()) m->StopAllOf(*this);
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

// A paused source reports false here, while time() ignores the pause and goes on reporting the
// voice's position.
bool AudioSource::isPlaying() const {
    const AudioModule* m = Existing();
    return !paused_ && m && m->VoicePlaying(*this);
}

float AudioSource::time() const {
    const AudioModule* m = Existing();
    if (m && m->VoicePlaying(*this)) return float(m->VoiceTime(*this));
    return startTime_;
}

// Clamps to the clip, so with a 3 s clip 5 becomes 3 and -1 becomes 0; without a clip the result
// is 0. A playing voice is restarted at the new position; otherwise the value waits in startTime_
// for the next Play.
void AudioSource::SetTime(float seconds) {
    const float t = clip ? math::Clamp(seconds, 0.0f, clip->length()) : 0.0f;
    AudioModule* m = Existing();
    if (m && m->VoicePlaying(*this)) {
        // Saved and put back around the restart, so that seeking in a paused source leaves it
        // paused.
        const bool wasPaused = paused_;
        m->StartVoice(*this, clip, t);
        paused_ = wasPaused;
    } else {
        startTime_ = t;
    }
}

}  // namespace engine
