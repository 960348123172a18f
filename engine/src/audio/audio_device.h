// The sound device: SDL's audio thread pulling float stereo from a callback at the device's rate.
#pragma once

#include <memory>
#include <string>

namespace engine::audio {

class AudioDevice {
public:
    // Called on SDL's audio thread for `frames` interleaved stereo frames.
    using Callback = void (*)(void* user, float* out, int frames);

    // Opens the default device (paused), asking for `sampleRate`; null with the problem when there is none.
    static std::unique_ptr<AudioDevice> Open(int sampleRate, Callback callback, void* user, std::string* problem);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int sampleRate() const { return rate_; }
    // Starts the callbacks.
    void Start();

private:
    AudioDevice() = default;
    static void Trampoline(void* self, unsigned char* stream, int bytes);

    unsigned id_ = 0;
    int rate_ = 0;
    Callback callback_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace engine::audio
