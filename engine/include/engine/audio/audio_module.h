// The audio frame module: advances mixer snapshot transitions on real (unscaled) time, once a frame after
// the behaviours' update calls. Sound output (clips, sources, the listener and the device) joins this
// module later; it reads AudioMixer::GroupGain for each source's group.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/engine.h"

namespace engine {

class AudioMixer;

class AudioModule final : public Module {
public:
    void AfterUpdate(const FrameTime& frame) override;

    // Advances every running transition by realSeconds; a transition started in `frame` waits for the next.
    static void Advance(float realSeconds, uint64_t frame);
    // Puts a mixer with a running transition on the list that Advance walks.
    static void Track(const std::shared_ptr<AudioMixer>& mixer);
};

}  // namespace engine
