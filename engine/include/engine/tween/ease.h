// Easing curves for tweens: each maps the time fraction 0..1 to a progress that starts at 0 and ends at 1.
#pragma once

namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,        // overshoot past the ends (progress leaves 0..1 on the way)
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    SmoothStep,                        // x²(3 − 2x)
    Count
};

// Progress of the curve at time fraction t (clamped to 0..1). Every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace engine::tween
