// Colour gradients: colour keys and alpha keys over 0..1, blended smoothly or in fixed steps.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/field.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::White();  // alpha is ignored; alpha comes from the alpha keys
    float time = 0;                // 0..1
    static void Describe(StructBuilder<GradientColorKey>& b);
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    static void Describe(StructBuilder<GradientAlphaKey>& b);
};

enum class GradientMode : uint8_t {
    Blend = 0,  // linear between neighbouring keys
    Fixed = 1,  // each key's value holds from the previous key's time up to its own
};

// Scene files: {"colorKeys": [{"color": [r,g,b], "time": t}, ...], "alphaKeys": [{"alpha": a, "time": t}, ...],
// "mode": 0 blend | 1 fixed}. Keys are kept in time order; without keys a gradient is opaque white.
struct Gradient {
    std::vector<GradientColorKey> colorKeys{{Color::White(), 0}, {Color::White(), 1}};
    std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    // A gradient of one colour (its alpha included).
    explicit Gradient(const Color& c);
    // Replaces the keys, sorting each list by time.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // The colour at t (clamped to 0..1). Allocates nothing.
    Color Evaluate(float t) const;

    friend bool operator==(const Gradient& a, const Gradient& b);
    static void Describe(StructBuilder<Gradient>& b);
};

}  // namespace engine
