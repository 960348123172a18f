// What the timed blends share: the eased factor x²(3 − 2x) of elapsed over duration, and the error
// line of a blend without a target.
#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

// The eased factor at elapsed seconds of a blend lasting seconds; a duration of zero or less is
// complete at once (the quotient would be undefined).
inline float EasedFactor(float elapsed, float seconds) {
    const float x = seconds > 0 ? elapsed / seconds : 1.0f;
    return x * x * (3.0f - 2.0f * x);
}

// Elapsed seconds advanced by dt and capped at the duration.
inline float Advance(float elapsed, float dt, float seconds) { return std::min(elapsed + dt, std::max(seconds, 0.0f)); }

inline void LogMissingTarget(const engine::Component& c, std::string_view type, std::string_view what = "target") {
    engine::LogError(engine::Str(type, " on \"", c.gameObject().path(), "\" has no ", what));
}

// Normalised linear blend of two rotations (the shorter way round).
inline engine::Quat Nlerp(const engine::Quat& a, engine::Quat b, float t) {
    t = engine::math::Clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

}  // namespace game
