// The camera background blend. An earlier blend still running is not stopped: both advance t.
#include "game/world/CameraSolidColorLerpTime.h"

#include "engine/core/time.h"
#include "game/world/TimedBlend.h"

namespace game {

// Fades the camera background from Color1 to Color2 in HSB over Seconds. OnEnable settles the
// camera and both end colours before it starts Lerp, which then advances t once a frame. The
// working values are registered fields too, so a t set beforehand starts the blend part way.
void CameraSolidColorLerpTime::Describe(engine::TypeBuilder<CameraSolidColorLerpTime>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, t);
    ENGINE_FIELD(b, LerpFloat);
    ENGINE_FIELD(b, mainCam);
    ENGINE_FIELD(b, GetBackgroundColorAsStartColor);
    ENGINE_FIELD(b, Color1);
    ENGINE_FIELD(b, Color2);
    ENGINE_FIELD(b, Color1HSB);
    ENGINE_FIELD(b, Color2HSB);
    ENGINE_FIELD(b, UpdateColorHSB);
    ENGINE_FIELD(b, UpdateColor);
}

void CameraSolidColorLerpTime::Awake() {
    if (!mainCam) mainCam = engine::Camera::main();
}

void CameraSolidColorLerpTime::OnEnable() {
    if (!mainCam) mainCam = engine::Camera::main();
    // Overwrites the authored Color1 with the background of this moment.
    if (engine::Camera* cam = mainCam.get(); cam && GetBackgroundColorAsStartColor) Color1 = cam->backgroundColor;
    Color1HSB = HSBColor::FromColor(Color1);
    Color2HSB = HSBColor::FromColor(Color2);
    StartRoutine(Lerp(), "Lerp");
}

engine::Routine CameraSolidColorLerpTime::Lerp() {
    while (true) {
        engine::Camera* cam = mainCam.get();
        // Tested every frame, because the camera can go away during the blend.
        if (!cam) {
            LogMissingTarget(*this, "CameraSolidColorLerpTime", "main camera");
            co_return;
        }
        t += engine::Time::DeltaTime();
        LerpFloat = EasedFactor(t, Seconds);
        UpdateColorHSB = HSBColor::Lerp(Color1HSB, Color2HSB, LerpFloat);
        UpdateColor = UpdateColorHSB.ToColor();
        cam->backgroundColor = UpdateColor;
        if (Seconds <= t) {
            // Resetting t lets the next enabling blend from the beginning. Writing Color2 itself
            // ends on the exact colour, not on one converted through HSB.
            t = 0;
            cam->backgroundColor = Color2;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
