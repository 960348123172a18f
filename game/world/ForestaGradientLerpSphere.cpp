// ForestaGradientLerpSphere: entry, exit and the timed background blend.
#include "game/world/ForestaGradientLerpSphere.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"

namespace game {

// Fades the main camera's background to an inside or outside colour over a fixed time when
// something on the player layer enters or leaves the trigger. Start finds the layer, camera and
// indicator, records both end colours and lists the spheres of this type. The trigger handlers
// switch the indicator's colours and hand the matching end colour to Begin, which stops the listed
// spheres' routines before starting Lerp here.
void ForestaGradientLerpSphere::Start() {
    playLayer = engine::LayerMask::NameToLayer("Player");
    foresta = engine::FindObjectOfType<IForestaParticleIndicator>();
    mainCam = engine::Camera::main();
    if (engine::Camera* cam = mainCam.get()) Color1 = cam->backgroundColor;
    Color1HSB = HSBColor(Color1);
    Color2HSB = HSBColor(CameraBackgroundColor);
    spheres.clear();
    for (auto* s : engine::FindObjectsOfType<ForestaGradientLerpSphere>()) spheres.push_back(s);
}

// All spheres write to the same camera, so two blends running together would overwrite each other.
// A blend stopped midway leaves t part-used, hence the reset before the new one starts.
void ForestaGradientLerpSphere::Begin(const HSBColor& end) {
    for (auto& s : spheres)
        if (ForestaGradientLerpSphere* sphere = s.get()) sphere->StopAllRoutines();
    StopAllRoutines();  // itself, even when it is not in the list
    t = 0;
    engine::Camera* cam = mainCam.get();
    if (!cam) {
        engine::LogError(engine::Str("ForestaGradientLerpSphere on \"", gameObject().path(), "\": no main camera"));
        return;
    }
    // Starting from the current background lets a blend that is reversed halfway carry on without
    // a jump.
    StartRoutine(Lerp(HSBColor(cam->backgroundColor), end), "Lerp");
}

void ForestaGradientLerpSphere::NoIndicator() const {
    engine::LogError(engine::Str("ForestaGradientLerpSphere on \"", gameObject().path(), "\": no ForestaParticleIndicator in the scene"));
}

void ForestaGradientLerpSphere::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != playLayer || InsideLuogo) return;
    if (IForestaParticleIndicator* f = foresta.get()) f->SwitchColors(InsideGradient);
    else NoIndicator();
    Begin(Color2HSB);
}

void ForestaGradientLerpSphere::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer() != playLayer || InsideLuogo) return;
    if (IForestaParticleIndicator* f = foresta.get()) f->ResetColor();
    else NoIndicator();
    Begin(Color1HSB);
}

// The colours are taken by value because the routine outlives the call in Begin, whose start
// colour is a temporary.
engine::Routine ForestaGradientLerpSphere::Lerp(HSBColor StartColor, HSBColor EndColor) {
    for (;;) {
        engine::Camera* cam = mainCam.get();
        if (!cam) co_return;
        t += engine::Time::DeltaTime();
        LerpFloat = t / Seconds;
        // Smoothstep, slow at both ends: with Seconds 6 and t 1.5, 0.25 becomes about 0.156.
        LerpFloat = LerpFloat * LerpFloat * (3 - 2 * LerpFloat);
        UpdateColorHSB = HSBColor::Lerp(StartColor, EndColor, LerpFloat);
        UpdateColor = UpdateColorHSB.ToColor();
        cam->backgroundColor = UpdateColor;
        if (Seconds <= t) {
            t = 0;
            // The last frame normally overshoots, and past 1 the curve falls again (1.1 gives
            // 0.968), so the end colour is written outright.
            cam->backgroundColor = EndColor.ToColor();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void ForestaGradientLerpSphere::Describe(engine::TypeBuilder<ForestaGradientLerpSphere>& b) {
    ENGINE_FIELD(b, playLayer);
    ENGINE_FIELD(b, foresta);
    ENGINE_FIELD(b, mainCam);
    ENGINE_FIELD(b, Color1);
    ENGINE_FIELD(b, Color1HSB);
    ENGINE_FIELD(b, Color2HSB);
    ENGINE_FIELD(b, CameraBackgroundColor);
    ENGINE_FIELD(b, InsideGradient);
    ENGINE_FIELD(b, spheres);
    ENGINE_FIELD(b, InsideLuogo);
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, t);
    ENGINE_FIELD(b, LerpFloat);
    ENGINE_FIELD(b, UpdateColorHSB);
    ENGINE_FIELD(b, UpdateColor);
}

}  // namespace game
