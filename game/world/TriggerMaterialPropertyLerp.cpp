// TriggerMaterialPropertyLerp: entry, exit and the fade.
#include "game/world/TriggerMaterialPropertyLerp.h"

#include "engine/core/time.h"

namespace game {

// Eases a float material property towards enterValue or exitValue, one step per frame. Entry and
// exit each stop the running fade and start another, which picks up from the first renderer's
// present value.
engine::Routine TriggerMaterialPropertyLerp::Fade(float endValue) {
    engine::Renderer* first = rend.empty() ? nullptr : rend[0].get();
    engine::Material* m = first ? first->material() : nullptr;
    if (!m) {
        Missing("first renderer with a material in rend");
        co_return;
    }
    // The other renderers take on this start value too, whatever their own was.
    startValue = m->GetFloat(FloatName);
    timePassed = 0;
    for (;;) {
        // Capping at Seconds lets x reach exactly 1, which ends the loop. With Seconds 0, x is 1
        // at once and the first pass writes endValue.
        timePassed = std::min(timePassed + engine::Time::DeltaTime(), Seconds);
        const float x = Seconds > 0 ? timePassed / Seconds : 1.0f;
        // Eases in and out: 0.75 s of 3 gives x 0.25 and LerpFloat about 0.156.
        LerpFloat = x * x * (3 - 2 * x);
        updateValue = engine::math::Lerp(startValue, endValue, LerpFloat);
        for (auto& r : rend)
            if (engine::Renderer* renderer = r.get())
                if (engine::Material* own = renderer->material()) own->SetFloat(FloatName, updateValue);
        // Tested after the write, so endValue itself is set before the fade ends.
        if (LerpFloat >= 1) co_return;
        co_await engine::NextFrame();
    }
}

void TriggerMaterialPropertyLerp::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, TriggerTag)) return;
    // Two live fades would overwrite each other's timePassed and startValue, which are shared
    // fields.
    StopAllRoutines();
    StartRoutine(Fade(enterValue), "Fade");
}

void TriggerMaterialPropertyLerp::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, TriggerTag)) return;
    StopAllRoutines();
    StartRoutine(Fade(exitValue), "Fade");
}

void TriggerMaterialPropertyLerp::CheckAuthoring(const TriggerMaterialPropertyLerp& c, engine::SceneCheckReport& report) {
    if (c.rend.empty()) report.Problem("rend", "needs at least one renderer");
    for (auto& r : c.rend)
        if (!report.Require(r, "rend")) break;
    if (!(c.Seconds > 0)) report.Problem("Seconds", "must be positive");
}

void TriggerMaterialPropertyLerp::Describe(engine::TypeBuilder<TriggerMaterialPropertyLerp>& t) {
    ENGINE_FIELD(t, TriggerTag);
    ENGINE_FIELD(t, rend);
    ENGINE_FIELD(t, FloatName);
    ENGINE_FIELD(t, Seconds);
    ENGINE_FIELD(t, enterValue);
    ENGINE_FIELD(t, exitValue);
    ENGINE_FIELD(t, startValue);
    ENGINE_FIELD(t, timePassed);
    ENGINE_FIELD(t, LerpFloat);
    ENGINE_FIELD(t, updateValue);
}

}  // namespace game
