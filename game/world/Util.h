// Util: small helpers the world's components share: the blend of two gradients and rounding with halves
// to the even neighbour.
#pragma once

#include "engine/core/gradient.h"

namespace game {

struct Util {
    struct Gradient {
        // The blend of a and b at t, sampled at the key times of both (colour keys of a, of b, then alpha
        // keys of a, of b; each time once); noAlpha and noColor leave those key times out. The result
        // has as many colour keys as alpha keys.
        static engine::Gradient Lerp(const engine::Gradient& a, const engine::Gradient& b, float t, bool noAlpha, bool noColor);
        static engine::Gradient LerpNoAlpha(const engine::Gradient& a, const engine::Gradient& b, float t) {
            return Lerp(a, b, t, true, false);
        }
    };

    // value rounded to decimals places, a half going to the even neighbour (2.5 -> 2, 0.125 -> 0.12).
    static double Round(double value, int decimals = 0);
};

}  // namespace game
