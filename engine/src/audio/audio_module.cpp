// The audio frame module: mixers with running transitions, and the output's frame.
#include "engine/audio/audio_module.h"

#include <vector>

#include "audio_output.h"
#include "engine/audio/mixer.h"

namespace engine {
namespace {
// Mixers are assets, shared beyond any one engine; so is this list.
std::vector<std::weak_ptr<AudioMixer>>& Running() {
    // Weak pointers, so being listed does not keep a mixer alive; Advance drops the expired ones.
    static std::vector<std::weak_ptr<AudioMixer>> running;
    return running;
}
}  // namespace

AudioModule::AudioModule() : AudioModule(Options{}) {}
AudioModule::AudioModule(const Options& options) : out_(std::make_unique<AudioOutput>(options)) {}
AudioModule::~AudioModule() = default;

// Creates the module with default options on first use; an engine that needs other options must
// add its own module before anything calls this.
AudioModule& AudioModule::Of(Engine& engine) {
    if (auto* m = engine.Get<AudioModule>()) return *m;
    return *engine.AddModule(std::make_unique<AudioModule>());
}

// Unscaled time, so mixer transitions keep their pace whatever the game's time scale.
void AudioModule::AfterUpdate(const FrameTime& frame) { Advance(frame.unscaledDeltaTime, frame.frameCount); }

void AudioModule::EndFrame(const FrameTime& frame) { out_->EndFrame(frame.unscaledDeltaTime); }

void AudioModule::Advance(float realSeconds, uint64_t frame) {
    auto& list = Running();
    for (size_t i = 0; i < list.size();) {
        std::shared_ptr<AudioMixer> m = list[i].lock();
        // A transition begun in this frame takes its first step in the next one.
        if (m && m->transitioning_ && m->startFrame_ != frame) m->Advance(realSeconds);
        // Checked after the step, so a finished mixer leaves at once; clearing registered_ lets
        // Track list it again. The last entry fills the gap, which is why i does not advance.
        if (!m || !m->transitioning_) {
            if (m) m->registered_ = false;
            list[i] = std::move(list.back());
            list.pop_back();
            continue;
        }
        ++i;
    }
}

// The registered_ flag keeps a mixer from being listed twice, which would advance it twice per
// frame.
void AudioModule::Track(const std::shared_ptr<AudioMixer>& mixer) {
    if (!mixer || mixer->registered_) return;
    mixer->registered_ = true;
    Running().push_back(mixer);
}

int AudioModule::sampleRate() const { return out_->sampleRate(); }
bool AudioModule::hasDevice() const { return out_->hasDevice(); }
// Does nothing while a sound device is open, since the device's own callbacks then pull the mix.
void AudioModule::MixFor(double seconds) { out_->MixFor(seconds); }
bool AudioModule::StartCapture(const std::string& wavPath) { return out_->StartCapture(wavPath); }
void AudioModule::StopCapture() { out_->StopCapture(); }
const std::vector<float>& AudioModule::capturedSamples() const { return out_->captured(); }
int AudioModule::activeVoiceCount() const { return out_->activeVoices(); }
VoiceMixer& AudioModule::mixer() { return out_->mixer(); }

// Restarts the source's main voice, ending the previous one first. The result is false, with slot_
// at -1, when the clip is not loaded, all voices are taken or the stream cannot be opened.
bool AudioModule::StartVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, double startSeconds) {
    out_->Stop(owner.slot_, owner.serial_);
    owner.slot_ = out_->Start(owner, clip, startSeconds, false, 1.0f, &owner.serial_);
    return owner.slot_ >= 0;
}

// The serial is discarded and slot_ stays as it was, so one-shots overlap the main voice and each
// other, and StopVoice cannot end them.
void AudioModule::StartOneShot(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    uint32_t serial = 0;
    out_->Start(owner, clip, 0, true, volumeScale, &serial);
}

void AudioModule::StopVoice(AudioSource& owner) {
    out_->Stop(owner.slot_, owner.serial_);
    owner.slot_ = -1;
}

// Matches voices by their owner instead of by slot, so it ends the source's one-shots as well.
void AudioModule::StopAllOf(AudioSource& owner) {
    out_->StopAllOf(owner);
    owner.slot_ = -1;
}

// The serial tells this source's voice from a later one that reuses the slot; on a mismatch these
// give false and 0.
bool AudioModule::VoicePlaying(const AudioSource& owner) const { return out_->Playing(owner.slot_, owner.serial_); }
double AudioModule::VoiceTime(const AudioSource& owner) const { return out_->Time(owner.slot_, owner.serial_); }

}  // namespace engine
