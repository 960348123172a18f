// Util: the gradient blend and rounding.
#include "game/world/Util.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

// Blends two gradients by sampling both at their merged key times, and rounds decimals with ties
// to even. Neither helper keeps state between calls.
engine::Gradient Util::Gradient::Lerp(const engine::Gradient& a, const engine::Gradient& b, float t, bool noAlpha, bool noColor) {
    std::vector<float> times;
    auto add = [&](float time) {
        // Times are compared exactly, so 0.5 and 0.5001 both stay.
        if (std::find(times.begin(), times.end(), time) == times.end()) times.push_back(time);
    };
    if (!noColor) {
        for (auto& k : a.colorKeys) add(k.time);
        for (auto& k : b.colorKeys) add(k.time);
    }
    if (!noAlpha) {
        for (auto& k : a.alphaKeys) add(k.time);
        for (auto& k : b.alphaKeys) add(k.time);
    }
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    colors.reserve(times.size());
    alphas.reserve(times.size());
    // Times come in order of first appearance, not sorted: a with keys at 0 and 1 and b at 0.5
    // give 0, 1, 0.5.
    for (float s : times) {
        const engine::Color c = engine::math::Lerp(a.Evaluate(s), b.Evaluate(s), t);
        colors.push_back({c, s});
        alphas.push_back({c.a, s});
    }
    engine::Gradient out;
    out.SetKeys(std::move(colors), std::move(alphas));
    return out;
}

double Util::Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double x = value * scale;
    double r = std::floor(x);
    const double rest = x - r;
    // 2.5 has floor 2, even, and stays 2; -2.5 has floor -3, odd, and becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
    return r / scale;
}

}  // namespace game
