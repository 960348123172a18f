// The interface scale blend.
#include "game/ui/ScaleUiImageOverTime.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "game/world/TimedBlend.h"

namespace game {

// Eases a rectangle's scale towards EndScale, one step a frame. Start records the initial scale
// and launches Blend, which keeps its progress in the described fields and ends early if the
// target disappears.
void ScaleUiImageOverTime::Describe(engine::TypeBuilder<ScaleUiImageOverTime>& b) {
    ENGINE_FIELD(b, TargetUI);
    ENGINE_FIELD(b, EndScale);
    ENGINE_FIELD(b, InitialScale);
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, t);
    ENGINE_FIELD(b, UpdateLerp);
    ENGINE_FIELD(b, UpdateScale);
}

void ScaleUiImageOverTime::Start() {
    engine::ui::RectTransform* rt = TargetUI.get();
    if (!rt) {
        LogMissingTarget(*this, "ScaleUiImageOverTime");
        return;
    }
    InitialScale = rt->transform().localScale().x;
    StartRoutine(Blend());
}

engine::Routine ScaleUiImageOverTime::Blend() {
    for (;;) {
        engine::ui::RectTransform* rt = TargetUI.get();
        if (!rt) co_return;
        t += engine::Time::DeltaTime();
        // A zero or negative Seconds gives a factor of 1, which avoids the division and finishes
        // on the first pass.
        const float u = Seconds > 0 ? t / Seconds : 1.0f;
        // Smoothstep: a quarter of the way in, 0.0625 * 2.5 gives 0.156.
        UpdateLerp = u * u * (3 - 2 * u);
        UpdateScale = engine::math::Lerp(InitialScale, EndScale, UpdateLerp);
        rt->transform().SetLocalScale(engine::Vec3(UpdateScale));
        if (t >= Seconds) {
            t = 0;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
