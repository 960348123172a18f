// The SDL sound device.
#include "audio_device.h"

#include <SDL.h>

namespace engine::audio {

std::unique_ptr<AudioDevice> AudioDevice::Open(int sampleRate, Callback callback, void* user, std::string* problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (problem) *problem = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->callback_ = callback;
    device->user_ = user;
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &AudioDevice::Trampoline;
    want.userdata = device.get();
    // SDL converts format and channels if the hardware differs; the rate we take as the device gives it.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        if (problem) *problem = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->id_ = id;
    device->rate_ = have.freq;
    return device;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);  // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Start() { SDL_PauseAudioDevice(id_, 0); }

void AudioDevice::Trampoline(void* self, unsigned char* stream, int bytes) {
    auto* d = static_cast<AudioDevice*>(self);
    d->callback_(d->user_, reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace engine::audio
