// The audio listener's registry and the positional gains.
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {
// Keeps the enabled listeners in the order they were enabled, picks the one that hears, and
// computes how loud a source is in each ear from that listener's pose. Listeners enter the list in
// OnEnable and leave in OnDisable or on destruction, so its raw pointers do not outlive them.
std::vector<AudioListener*>& ListenerRegistry() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
}  // namespace

AudioListener::~AudioListener() { std::erase(ListenerRegistry(), this); }

void AudioListener::OnEnable() {
    if (std::find(ListenerRegistry().begin(), ListenerRegistry().end(), this) == ListenerRegistry().end()) ListenerRegistry().push_back(this);
}

void AudioListener::OnDisable() { std::erase(ListenerRegistry(), this); }

// A listener tagged MainCamera wins over one enabled earlier; without one the earliest is used, or
// null when none is enabled.
AudioListener* AudioListener::current() {
    for (AudioListener* l : ListenerRegistry())
        if (l->CompareTag("MainCamera")) return l;
    return ListenerRegistry().empty() ? nullptr : ListenerRegistry().front();
}

ListenerPose ListenerPose::Of(const AudioListener* listener) {
    ListenerPose pose;
    if (listener) {
        pose.position = listener->transform().position();
        pose.right = listener->transform().right();
    }
    return pose;
}

StereoGain SpatialGain(const ListenerPose& listener, const Vec3& at, float spatialBlend, float minDistance,
                       float maxDistance, AudioRolloffMode mode) {
    const float blend = math::Clamp01(spatialBlend);
    if (blend <= 0) return {};
    const Vec3 offset = at - listener.position;
    const float d = glm::length(offset);
    // Keeps the divisor above zero and the range from running backwards.
    const float lo = std::max(minDistance, 1e-3f);
    const float hi = std::max(maxDistance, lo);
    float rolloff = 1;
    if (d > lo) {
        // Linear reaches silence at hi: with lo 1 and hi 11, distance 6 gives 0.5. The other mode
        // gives 0.25 at distance 4 and stops falling at hi, so it never reaches zero.
        if (mode == AudioRolloffMode::Linear)
            rolloff = hi > lo ? math::Clamp01(1 - (d - lo) / (hi - lo)) : 0.0f;
        else
            rolloff = lo / std::min(d, hi);
    }
    // At almost no distance the direction is undefined, so the sound is centred.
    const float pan = d > 1e-4f ? math::Clamp(glm::dot(offset / d, listener.right), -1.0f, 1.0f) : 0.0f;
    // Equal power: left² + right² stays 2 wherever the source lies.
    const float left3d = rolloff * std::sqrt(1 - pan);
    const float right3d = rolloff * std::sqrt(1 + pan);
    return {1 + (left3d - 1) * blend, 1 + (right3d - 1) * blend};
}

}  // namespace engine
