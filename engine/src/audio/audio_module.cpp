// The audio frame module: the list of mixers whose snapshot transitions are running.
#include "engine/audio/audio_module.h"

#include <vector>

#include "engine/audio/mixer.h"

namespace engine {
namespace {
// Mixers are assets, shared beyond any one engine; so is this list.
std::vector<std::weak_ptr<AudioMixer>>& Running() {
    static std::vector<std::weak_ptr<AudioMixer>> running;
    return running;
}
}  // namespace

void AudioModule::AfterUpdate(const FrameTime& frame) { Advance(frame.unscaledDeltaTime, frame.frameCount); }

void AudioModule::Advance(float realSeconds, uint64_t frame) {
    auto& list = Running();
    for (size_t i = 0; i < list.size();) {
        std::shared_ptr<AudioMixer> m = list[i].lock();
        if (m && m->transitioning_ && m->startFrame_ != frame) m->Advance(realSeconds);
        if (!m || !m->transitioning_) {
            if (m) m->registered_ = false;
            list[i] = std::move(list.back());
            list.pop_back();
            continue;
        }
        ++i;
    }
}

void AudioModule::Track(const std::shared_ptr<AudioMixer>& mixer) {
    if (!mixer || mixer->registered_) return;
    mixer->registered_ = true;
    Running().push_back(mixer);
}

}  // namespace engine
