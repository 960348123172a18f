// The material blends. Each writes the renderer's own material instance, never the shared material.
#include "game/world/MaterialLerps.h"

#include "engine/core/time.h"
#include "game/world/TimedBlend.h"

namespace game {

// MaterialColorLerpTime.

void MaterialColorLerpTime::Describe(engine::TypeBuilder<MaterialColorLerpTime>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, timePassed);
    ENGINE_FIELD(b, LerpFloat);
    ENGINE_FIELD(b, rend);
    ENGINE_FIELD(b, GetStartColorFromTarget);
    ENGINE_FIELD(b, startColor);
    ENGINE_FIELD(b, endColor);
    ENGINE_FIELD(b, updateColor);
}

void MaterialColorLerpTime::Awake() {
    // A renderer assigned beforehand wins; the object's own is only the fallback.
    if (!rend) rend = GetComponent<engine::Renderer>();
    // A zero length means there is nothing to blend, so the end colour is written directly and the
    // component switches itself off.
    if (Seconds == 0) {
        if (engine::Renderer* r = rend.get(); r && r->material()) r->material()->SetColor(endColor);
        SetEnabled(false);
    }
}

void MaterialColorLerpTime::OnEnable() {
    // Without this, an older Fade would keep running beside the new one and both would advance
    // timePassed.
    StopAllRoutines();
    timePassed = 0;
    if (engine::Renderer* r = rend.get(); r && r->material()) {
        // After an interrupted blend this reads the colour reached so far, so the new blend
        // continues from there. Otherwise startColor is written at once, before the first step of
        // Fade.
        if (GetStartColorFromTarget) startColor = r->material()->color();
        else r->material()->SetColor(startColor);
    }
    StartRoutine(Fade(), "Fade");
}

engine::Routine MaterialColorLerpTime::Fade() {
    while (true) {
        // The renderer is looked up again on each pass, since it may have gone away while the
        // routine waited for the next frame.
        engine::Renderer* r = rend.get();
        engine::Material* m = r ? r->material() : nullptr;
        if (!m) {
            LogMissingTarget(*this, "MaterialColorLerpTime", "renderer with a material");
            co_return;
        }
        // Time advances before the factor is computed, so the first pass already shows some
        // progress.
        timePassed = Advance(timePassed, engine::Time::DeltaTime(), Seconds);
        LerpFloat = EasedFactor(timePassed, Seconds);
        updateColor = engine::math::Lerp(startColor, endColor, LerpFloat);
        m->SetColor(updateColor);
        // The end colour is written once more, free of any rounding in the blend, and timePassed
        // returns to 0 while LerpFloat keeps its final value.
        if (LerpFloat >= 1) {
            m->SetColor(endColor);
            timePassed = 0;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// MaterialLerpTime.

void MaterialLerpTime::Describe(engine::TypeBuilder<MaterialLerpTime>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, timePassed);
    ENGINE_FIELD(b, LerpFloat);
    ENGINE_FIELD(b, rend);
    ENGINE_FIELD(b, material1);
    ENGINE_FIELD(b, material2);
}

void MaterialLerpTime::Awake() {
    if (!rend) rend = GetComponent<engine::Renderer>();
    if (Seconds == 0) {
        // The whole material is swapped here instead of being blended property by property.
        if (engine::Renderer* r = rend.get(); r && material2) r->SetSharedMaterial(material2);
        SetEnabled(false);
    }
}

void MaterialLerpTime::OnEnable() {
    // material1 goes on before Fade asks for the renderer's own instance, so the blend begins on
    // the right material.
    if (engine::Renderer* r = rend.get(); r && material1) r->SetSharedMaterial(material1);
    StartRoutine(Fade(), "Fade");
}

engine::Routine MaterialLerpTime::Fade() {
    while (true) {
        engine::Renderer* r = rend.get();
        // Both source materials are dereferenced below, so losing either one ends the routine with
        // a log entry.
        if (!r || !material1 || !material2) {
            LogMissingTarget(*this, "MaterialLerpTime", "renderer and two materials");
            co_return;
        }
        timePassed = Advance(timePassed, engine::Time::DeltaTime(), Seconds);
        LerpFloat = EasedFactor(timePassed, Seconds);
        // Each pass blends afresh from the two sources rather than from the last result, so
        // rounding does not build up. If the renderer gives no material, the write is skipped but
        // time still runs on.
        if (engine::Material* m = r->material()) m->Lerp(*material1, *material2, LerpFloat);
        if (LerpFloat >= 1) {
            timePassed = 0;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// MaterialPropertyLerpTime.

void MaterialPropertyLerpTime::Describe(engine::TypeBuilder<MaterialPropertyLerpTime>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, timePassed);
    ENGINE_FIELD(b, LerpFloat);
    ENGINE_FIELD(b, rend);
    ENGINE_FIELD(b, FloatName);
    ENGINE_FIELD(b, GetStartValue);
    ENGINE_FIELD(b, startValue);
    ENGINE_FIELD(b, endValue);
    ENGINE_FIELD(b, updateValue);
}

void MaterialPropertyLerpTime::Awake() {
    if (!rend) rend = GetComponent<engine::Renderer>();
    if (Seconds == 0) {
        // FloatName selects the property here and in the other methods, so it must be set before
        // the component wakes.
        if (engine::Renderer* r = rend.get(); r && r->material()) r->material()->SetFloat(FloatName, endValue);
        SetEnabled(false);
    }
}

void MaterialPropertyLerpTime::OnEnable() {
    // Stopping the old routine and clearing the time makes each switch-on a full-length blend.
    StopAllRoutines();
    timePassed = 0;
    if (engine::Renderer* r = rend.get(); r && r->material()) {
        // The value is sampled at every switch-on and replaces whatever startValue held. With
        // GetStartValue off, startValue is pushed to the material instead.
        if (GetStartValue) startValue = r->material()->GetFloat(FloatName);
        else r->material()->SetFloat(FloatName, startValue);
    }
    StartRoutine(Fade(), "Fade");
}

engine::Routine MaterialPropertyLerpTime::Fade() {
    while (true) {
        engine::Renderer* r = rend.get();
        engine::Material* m = r ? r->material() : nullptr;
        if (!m) {
            LogMissingTarget(*this, "MaterialPropertyLerpTime", "renderer with a material");
            co_return;
        }
        timePassed = Advance(timePassed, engine::Time::DeltaTime(), Seconds);
        LerpFloat = EasedFactor(timePassed, Seconds);
        // From 0 to 2, a LerpFloat of 0.25 writes 0.5.
        updateValue = engine::math::Lerp(startValue, endValue, LerpFloat);
        m->SetFloat(FloatName, updateValue);
        if (LerpFloat >= 1) {
            // Ends on exactly endValue, whatever the interpolation rounded to.
            m->SetFloat(FloatName, endValue);
            timePassed = 0;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
