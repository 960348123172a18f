// Audio sources: components that play clips into the mixer, heard from where the listener stands.
//
// A source plays one clip at a time (Play, Stop, Pause, UnPause, time) plus any number of one-shots
// (PlayOneShot), all at its volume and pitch, into its mixer group, from its position. Spatial blend 0
// is plain stereo at full volume; 1 is positional: the volume falls beyond minDistance (the rolloff)
// and the sound pans towards the side the source lies on, seen from the listener. Values between blend
// the two. Changes to the fields are heard from the end of the frame they are made in.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    AudioMixerGroup outputAudioMixerGroup;  // empty: straight to the output
    bool mute = false;
    bool playOnAwake = true;  // plays its clip each time it becomes enabled and active
    bool loop = false;
    float volume = 1;        // 0..1
    float pitch = 1;         // playback speed, 0..8 (2 plays an octave up in half the time)
    float spatialBlend = 0;  // 0 stereo .. 1 positional
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    ~AudioSource() override;
    static void Describe(TypeBuilder<AudioSource>& t);

    // Plays the clip from the start (or from the time set while stopped); restarts it when playing.
    void Play();
    // Plays a clip once over whatever else the source plays, at volume × volumeScale; Stop ends it too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // True while the clip plays (not while paused, nor for one-shots alone).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip; setting it while playing jumps there.
    float time() const;
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;
    int slot_ = -1;  // the clip's voice in the audio module, or -1
    uint32_t serial_ = 0;
    float startTime_ = 0;  // where the next Play starts
    bool paused_ = false;
};

}  // namespace engine
