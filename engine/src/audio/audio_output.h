// The main thread's side of the output: the voices of the sources, streams, the device and the capture.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio_device.h"
#include "audio_stream.h"
#include "capture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/handle.h"

namespace engine {

class AudioOutput {
public:
    explicit AudioOutput(const AudioModule::Options& options);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    int sampleRate() const { return mixer_->sampleRate(); }
    bool hasDevice() const { return device_ != nullptr; }
    VoiceMixer& mixer() { return *mixer_; }

    // The frame's work: ended voices let go, every voice's gains and rate from its source, the table
    // handed to the audio thread, and (without a device) the frame's share of the mix.
    void EndFrame(double realSeconds);
    void MixFor(double seconds);

    bool StartCapture(const std::string& wavPath);
    void StopCapture();
    const std::vector<float>& captured() const { return capture_.samples(); }

    // A voice for a source; the slot (or -1) and its serial come back.
    int Start(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, double startSeconds, bool oneShot,
              float volumeScale, uint32_t* serial);
    void Stop(int slot, uint32_t serial);
    void StopAllOf(const AudioSource& owner);
    bool Playing(int slot, uint32_t serial) const;
    double Time(int slot, uint32_t serial) const;
    int activeVoices() const { return kMaxVoices - freeCount_; }

private:
    struct Record {
        Ref<AudioSource> owner;
        std::shared_ptr<AudioClip> clip;
        std::unique_ptr<AudioStream> stream;
        uint32_t serial = 0;
        float volumeScale = 1;
        bool used = false;
        bool oneShot = false;
    };
    // Clip data and streams that left the table, kept until the audio thread has moved past them.
    struct Retired {
        std::shared_ptr<AudioClip> clip;
        std::unique_ptr<AudioStream> stream;
        uint64_t version = 0;
    };

    bool Owns(int slot, uint32_t serial) const {
        return slot >= 0 && slot < kMaxVoices && records_[slot].used && records_[slot].serial == serial;
    }
    void Release(int slot);
    void Collect();
    void Describe(VoiceParams& p, const Record& r, const AudioSource& src, const ListenerPose& listener) const;
    void DrainCapture();
    static void DeviceCallback(void* self, float* out, int frames);

    std::unique_ptr<audio::AudioDevice> device_;
    std::unique_ptr<VoiceMixer> mixer_;
    std::unique_ptr<Streamer> streamer_;
    Record records_[kMaxVoices];
    int freeSlots_[kMaxVoices];
    int freeCount_ = 0;
    std::vector<Retired> retired_;
    uint64_t published_ = 0;
    uint32_t serial_ = 0;
    double clockSeconds_ = 0;
    int64_t mixedFrames_ = 0;
    std::vector<float> block_;
    bool warnedFull_ = false;

    audio::CaptureWriter capture_;
    std::unique_ptr<audio::FrameRing> captureRing_;  // from the device's thread, made once
    std::atomic<bool> capturing_{false};
    std::atomic<int64_t> captureDropped_{0};
};

}  // namespace engine
