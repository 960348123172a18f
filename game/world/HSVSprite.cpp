// The hue and saturation shifts.
#include "game/world/HSVSprite.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/world/TimedBlend.h"

namespace game {

// Drives the material's _HSLAAdjust vector through timed shifts, chosen by the layer of the
// collider that enters or leaves. Entering runs a shift from 0 to the configured end values, and
// leaving runs the same range backwards. Each routine advances t once a frame, eases it into a
// factor, writes the vector and sets t back to 0 when its time is up.
void HSVSprite::Describe(engine::TypeBuilder<HSVSprite>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, EndSaturation);
    ENGINE_FIELD(b, EndHue);
    ENGINE_FIELD(b, HueSaturationValue);
    ENGINE_FIELD(b, t);
    ENGINE_FIELD(b, UpdateLerp);
    ENGINE_FIELD(b, UpdateSaturation);
    ENGINE_FIELD(b, UpdateHue);
}

void HSVSprite::Start() {
    rend_ = GetComponent<engine::Renderer>();
    objMaterial();  // the renderer's own instance, made now
}

// Returns null once the renderer is gone; the routines ask again on every step instead of holding
// the pointer across a wait.
engine::Material* HSVSprite::objMaterial() {
    engine::Renderer* r = rend_.get();
    return r ? r->material() : nullptr;
}

void HSVSprite::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.gameObject().layer();
    // Colliders on other layers start nothing.
    if (layer == kDesaturateLayer) StartRoutine(Desaturate(0, EndSaturation));
    else if (layer == kHueLayer) StartRoutine(ChangeHue(0, EndHue, 0, HueSaturationValue));
}

void HSVSprite::OnTriggerExit(engine::Collider& other) {
    const int layer = other.gameObject().layer();
    if (layer == kDesaturateLayer) StartRoutine(Desaturate(EndSaturation, 0));
    else if (layer == kHueLayer) StartRoutine(ChangeHue(EndHue, 0, HueSaturationValue, 0));
}

// The eased factor is taken at most at 1, so the last step lands on the end values exactly.
engine::Routine HSVSprite::Desaturate(float StartValue, float EndValue) {
    while (true) {
        engine::Material* m = objMaterial();
        if (!m) {
            LogMissingTarget(*this, "HSVSprite", "renderer with a material");
            co_return;
        }
        t += engine::Time::DeltaTime();
        // Capping the time keeps a late frame from overshooting: with Seconds 3, a t of 3.02
        // counts as 3.
        UpdateLerp = EasedFactor(std::min(t, Seconds), Seconds);
        UpdateSaturation = engine::math::Lerp(StartValue, EndValue, UpdateLerp);
        // The whole vector is replaced, so this shift also sets the hue component to 0.
        m->SetVector("_HSLAAdjust", {0, UpdateSaturation, 0, 0});
        // Tested after the write, so the end values reach the material before the routine ends;
        // clearing t lets the next shift begin at its start.
        if (t >= Seconds) {
            t = 0;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// The first two arguments are the hue's start and end, the last two the saturation's.
engine::Routine HSVSprite::ChangeHue(float StartValue, float EndValue, float SaturationValue, float SatValue2) {
    while (true) {
        engine::Material* m = objMaterial();
        if (!m) {
            LogMissingTarget(*this, "HSVSprite", "renderer with a material");
            co_return;
        }
        t += engine::Time::DeltaTime();
        UpdateLerp = EasedFactor(std::min(t, Seconds), Seconds);
        UpdateHue = engine::math::Lerp(StartValue, EndValue, UpdateLerp);
        // Both blends share one factor: entering with the defaults, 0.5 gives hue 0.25 and
        // saturation -0.125.
        UpdateSaturation = engine::math::Lerp(SaturationValue, SatValue2, UpdateLerp);
        m->SetVector("_HSLAAdjust", {UpdateHue, UpdateSaturation, 0, 0});
        if (t >= Seconds) {
            t = 0;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
