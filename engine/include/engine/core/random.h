// The shared random numbers game code draws from: one generator, seedable for repeatable runs.
#pragma once

#include <cstdint>

namespace engine {

struct Random {
    // Restarts the sequence from a seed; the same seed gives the same draws.
    static void InitState(uint32_t seed);
    // A float in [0, 1].
    static float value();
    // A float in [min, max] (either order).
    static float Range(float min, float max);
    // An integer in [min, maxExclusive); min itself when the range is empty.
    static int Range(int min, int maxExclusive);
};

}  // namespace engine
