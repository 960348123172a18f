// The easing curves.
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine::tween {
namespace {

// Turns linear progress into eased progress with one closed formula per curve and no stored state.
// Evaluate clamps its input, answers the two ends itself and switches on the curve for the rest,
// with the bounce curves sharing OutBounce. The Back and Elastic curves leave 0..1 on the way, so
// a caller must not treat the result as a clamped fraction. EaseName looks a curve's name up by
// its enum value.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature, each shifted to its own lowest point and raised so that
// neighbours meet at 1. At t = 1/d the first gives 7.5625 / 2.75² = 1, and the second gives 0.25 +
// 0.75 = 1. Changing one constant breaks the joints.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Beyond 1 the Circ curves would take the square root of a negative number.
    t = math::Clamp01(t);
    // The exact ends, whatever rounding the formulas below do there.
    if (t <= 0.0f) return 0.0f;
    // Without the two end cases OutExpo would stop at 1 - 2^-10, about 0.999, and InExpo would
    // start at about 0.001.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The first half is the in curve at double speed and half height, the second its mirror
        // image. Both give 0.5 at the middle; t = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2 * t + 2, 2.0f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2 * t + 2, 3.0f) * 0.5f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1.0f - std::pow(-2 * t + 2, 4.0f) * 0.5f;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) * 0.5f : (2 - std::pow(2.0f, -20 * t + 10)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) * 0.5f : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) * 0.5f;
        // Dips below zero first: t = 0.5 gives about -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) * 0.5f
                            : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) * 0.5f;
        case Ease::InElastic:
            // The phase puts the sine at -1 when t = 1, so the curve arrives at 1 without a jump.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            constexpr float c = 2 * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) * 0.5f
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) * 0.5f + 1;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
        case Ease::SmoothStep: return t * t * (3.0f - 2.0f * t);
        // Count is no curve; it falls through to linear progress, as does a value outside the
        // enum.
        case Ease::Count: break;
    }
    return t;
}

const char* EaseName(Ease ease) {
    // The names must stand in the enum's order. The assert below catches a missing or extra name,
    // but not two that are swapped.
    static const char* const names[] = {
        "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",   "InOutQuad",
        "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart", "InOutQuart", "InExpo",
        "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc", "InBack",   "OutBack",
        "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce",
        "SmoothStep"};
    static_assert(sizeof(names) / sizeof(names[0]) == size_t(Ease::Count));
    int i = int(ease);
    return i >= 0 && i < int(Ease::Count) ? names[i] : "?";
}

}  // namespace engine::tween
