// Random draws of the sound components (clips, pitches, volumes, pauses).
//
// Each component keeps a stream of its own, seeded when the component is made from one shared sequence:
// a run repeats sound for sound, and one component's draws (a footstep's) never shift another's (a bird's).
// A stream is not a scene field: a clone starts a stream of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class SoundRandom {
public:
    // The next stream of the shared sequence.
    SoundRandom();
    explicit SoundRandom(uint64_t seed) { Seed(seed); }

    // Restarts the shared sequence, so the streams made from now on repeat those of an earlier run.
    static void ResetSequence(uint64_t seed = kDefaultSeed);
    static constexpr uint64_t kDefaultSeed = 0x5eed50d5u;

    void Seed(uint64_t seed);
    // A float in [min, max] (either order).
    float Range(float min, float max);
    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // An element chosen uniformly; null for an empty list.
    template <class T>
    const T* Pick(const std::vector<T>& items) {
        if (items.empty()) return nullptr;
        return &items[size_t(Range(0, int(items.size())))];
    }

private:
    uint32_t Next();
    uint32_t s_[4] = {};
};

}  // namespace game
