// The game's shared random numbers: one sequence for everything that does not keep its own.
//
// Seeded from the clock at start-up; tests and reproducible runs set the seed with InitState.
#pragma once

#include <cstdint>

namespace engine {

struct Random {
    static void InitState(uint64_t seed);
    // A float in [0, 1].
    static float value();
    // A float in [min, max] (either order).
    static float Range(float min, float max);
    // A whole number in [min, max) (min when max <= min).
    static int Range(int min, int maxExclusive);
};

}  // namespace engine
