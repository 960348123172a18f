// Distance spheres over the camera background, the fog and the scattering effect.
#include "game/world/SceneSettingSpheres.h"

#include "engine/core/log.h"
#include "engine/render/render_settings.h"

namespace game {

// Distance spheres that blend a scene-wide setting towards a target and put it back on leaving.
// Capture stores the current value, Write blends between the target at factor 0 and that value at
// factor 1, and OnExit writes the stored value back. Capture therefore has to run before the other
// two, or they would work from a stale value. The two colour spheres blend in HSB and convert to a
// plain colour for each write.
bool BackgroundColorSphere::Capture() {
    // The camera is kept for the whole visit, so Write and OnExit act on the one whose colour was
    // read, even if another becomes the main camera meanwhile.
    mainCam_ = engine::Camera::main();
    if (!mainCam_) {
        Missing("main camera");
        return false;
    }
    OriginalColorHSB = HSBColor(mainCam_->backgroundColor);
    return true;
}

void BackgroundColorSphere::Write(float factor) {
    UpdateColor = HSBColor::Lerp(TargetColorHSB, OriginalColorHSB, factor).ToColor();
    if (auto* cam = mainCam_.get()) cam->backgroundColor = UpdateColor;
}

// Restores through the HSB copy, so the colour goes through a conversion both ways.
void BackgroundColorSphere::OnExit() {
    if (auto* cam = mainCam_.get()) cam->backgroundColor = OriginalColorHSB.ToColor();
}

void BackgroundColorSphere::Describe(engine::TypeBuilder<BackgroundColorSphere>& t) {
    ENGINE_FIELD(t, TargetColor);
    ENGINE_FIELD(t, TargetColorHSB);
    ENGINE_FIELD(t, OriginalColorHSB);
    ENGINE_FIELD(t, UpdateColor);
}

bool FogColorSphere::Capture() {
    // Fog belongs to the current render settings, so there is no reference to look up and Capture
    // can't fail.
    BackgroundHSB = HSBColor(engine::RenderSettings::Current().fogColor);
    return true;
}

void FogColorSphere::Write(float factor) {
    UpdateColor = HSBColor::Lerp(TargetColorHSB, BackgroundHSB, factor).ToColor();
    engine::RenderSettings::Current().fogColor = UpdateColor;
}

void FogColorSphere::OnExit() { engine::RenderSettings::Current().fogColor = BackgroundHSB.ToColor(); }

void FogColorSphere::Describe(engine::TypeBuilder<FogColorSphere>& t) {
    ENGINE_FIELD(t, TargetColor);
    ENGINE_FIELD(t, TargetColorHSB);
    ENGINE_FIELD(t, BackgroundHSB);
    ENGINE_FIELD(t, UpdateColor);
}

bool FogDensitySphere::Capture() {
    InitialDensity = engine::RenderSettings::Current().fogDensity;
    return true;
}

void FogDensitySphere::Write(float factor) {
    // From a density of 0.02 towards 0.1, factor 0.25 gives 0.08.
    UpdateFloat = engine::math::Lerp(TargetDensity, InitialDensity, factor);
    engine::RenderSettings::Current().fogDensity = UpdateFloat;
}

void FogDensitySphere::OnExit() { engine::RenderSettings::Current().fogDensity = InitialDensity; }

void FogDensitySphere::Describe(engine::TypeBuilder<FogDensitySphere>& t) {
    ENGINE_FIELD(t, TargetDensity);
    ENGINE_FIELD(t, InitialDensity);
    ENGINE_FIELD(t, UpdateFloat);
}

// An assigned effect is kept, and the scene is searched only when there is none. The intensity
// read here is a first value that Capture replaces.
void ScatteringLerpSphere::Awake() {
    if (!TargetScattering) TargetScattering = engine::FindObjectOfType<IScatteringEffect>();
    if (auto* s = TargetScattering.get()) InitialValue = s->intensity();
}

// An effect on an object activated after this one is found once the whole scene is up.
void ScatteringLerpSphere::OnStart() {
    // An effect found in Awake already has its intensity stored, so the second search is skipped.
    if (TargetScattering) return;
    TargetScattering = engine::FindObjectOfType<IScatteringEffect>();
    if (auto* s = TargetScattering.get()) InitialValue = s->intensity();
}

// Reads the intensity afresh, so a change made since the last visit becomes the new far value and
// the one restored on leaving. Without an effect it reports the gap and returns false.
bool ScatteringLerpSphere::Capture() {
    IScatteringEffect* s = TargetScattering.get();
    if (!s) {
        Missing("scattering image effect");
        return false;
    }
    InitialValue = s->intensity();
    return true;
}

void ScatteringLerpSphere::Write(float factor) {
    UpdateValue = engine::math::Lerp(TargetValue, InitialValue, factor);
    // UpdateValue is computed even when the effect is gone; only the write is skipped.
    if (auto* s = TargetScattering.get()) s->SetIntensity(UpdateValue);
}

// Sets the captured intensity directly, whatever factor the last Write used.
void ScatteringLerpSphere::OnExit() {
    if (auto* s = TargetScattering.get()) s->SetIntensity(InitialValue);
}

void ScatteringLerpSphere::Describe(engine::TypeBuilder<ScatteringLerpSphere>& t) {
    ENGINE_FIELD(t, TargetScattering);
    ENGINE_FIELD(t, TargetValue);
    ENGINE_FIELD(t, InitialValue);
    ENGINE_FIELD(t, UpdateValue);
}

}  // namespace game
