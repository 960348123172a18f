// The audio frame module: snapshot transitions, the voices of the audio sources, and the output.
//
// After the behaviours' update calls it advances mixer snapshot transitions on real (unscaled) time.
// At the end of each frame it hands the sources' voices to the mixing core (engine/audio/voice_mixer.h):
// with a sound device, SDL's audio thread pulls the mix at the device's rate on its own; without one
// (headless runs, SDL_AUDIODRIVER=dummy, or a device that cannot be opened) the same mix is pulled here,
// as many frames as the frame's unscaled time covers, so a run hears exactly what a player would.
// Either way a capture can record the output, to memory (tests) or to a WAV file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;
class VoiceMixer;
class AudioOutput;

class AudioModule final : public Module {
public:
    struct Options {
        bool device = false;     // play through the sound device
        int sampleRate = 48000;  // the rate asked of the device, and the rate without one
    };
    // Mixes on the game clock, without a device.
    AudioModule();
    explicit AudioModule(const Options& options);
    ~AudioModule() override;

    // The engine's audio module, added (mixing on the game clock) when it has none.
    static AudioModule& Of(Engine& engine);

    void AfterUpdate(const FrameTime& frame) override;
    void EndFrame(const FrameTime& frame) override;

    // Advances every running transition by realSeconds; a transition started in `frame` waits for the next.
    static void Advance(float realSeconds, uint64_t frame);
    // Puts a mixer with a running transition on the list that Advance walks.
    static void Track(const std::shared_ptr<AudioMixer>& mixer);

    int sampleRate() const;
    // True when a sound device plays the mix.
    bool hasDevice() const;
    // Mixes `seconds` more on the game clock (EndFrame does this with the frame's unscaled time); nothing
    // with a device, whose own thread pulls the mix.
    void MixFor(double seconds);

    // Records the output from now on: to memory when wavPath is empty, else to that 16-bit stereo WAV
    // file (false, with an error line, when it cannot be written). A new capture replaces the last.
    bool StartCapture(const std::string& wavPath = {});
    // Finishes the WAV file of a capture (also done when the module goes).
    void StopCapture();
    // A memory capture so far: interleaved stereo frames at sampleRate().
    const std::vector<float>& capturedSamples() const;

    // Voices, for AudioSource: the source's clip (slot and serial written into it) or a one-shot.
    bool StartVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, double startSeconds);
    void StartOneShot(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale);
    // Stops the source's clip, or everything it plays.
    void StopVoice(AudioSource& owner);
    void StopAllOf(AudioSource& owner);
    bool VoicePlaying(const AudioSource& owner) const;
    double VoiceTime(const AudioSource& owner) const;
    // Voices in use (clips and one-shots still playing or paused).
    int activeVoiceCount() const;
    VoiceMixer& mixer();

private:
    std::unique_ptr<AudioOutput> out_;
};

}  // namespace engine
