// The image colour blend: the factor is eased but not clamped, the colour interpolation is.
#include "game/ui/UiImageColorOverTime.h"

#include "engine/core/time.h"
#include "game/world/TimedBlend.h"

namespace game {

// Eases a raw image's colour towards EndColor, one step a frame. Start records the colour and
// launches Blend, which ends early if the image disappears.
void UiImageColorOverTime::Describe(engine::TypeBuilder<UiImageColorOverTime>& b) {
    ENGINE_FIELD(b, TargetUI);
    ENGINE_FIELD(b, EndColor);
    ENGINE_FIELD(b, InitialColor);
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, t);
    ENGINE_FIELD(b, UpdateLerp);
    ENGINE_FIELD(b, UpdateColor);
}

void UiImageColorOverTime::Start() {
    engine::ui::RawImage* img = TargetUI.get();
    if (!img) {
        LogMissingTarget(*this, "UiImageColorOverTime");
        return;
    }
    // Must be read before the routine starts, since Blend overwrites the image's colour on its
    // first pass.
    InitialColor = img->color;
    StartRoutine(Blend());
}

engine::Routine UiImageColorOverTime::Blend() {
    for (;;) {
        engine::ui::RawImage* img = TargetUI.get();
        if (!img) co_return;
        t += engine::Time::DeltaTime();
        // A zero or negative Seconds counts as complete, so the blend takes a single pass.
        const float u = Seconds > 0 ? t / Seconds : 1.0f;
        // Smoothstep: at three quarters of the time, 0.5625 * 1.5 gives 0.844.
        UpdateLerp = u * u * (3 - 2 * u);
        UpdateColor = engine::math::Lerp(InitialColor, EndColor, UpdateLerp);
        img->color = UpdateColor;
        if (Seconds <= t) {
            t = 0;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
