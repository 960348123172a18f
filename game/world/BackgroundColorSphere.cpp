// BackgroundColorSphere: the captured background, its blend and its return.
#include "game/world/BackgroundColorSphere.h"

namespace game {

// Blends the main camera's background between a target colour and the one found at entry. Capture
// stores the camera and its colour, Write mixes from them, and OnExit puts the colour back.
// Capture has to succeed first, since Write and OnExit skip a camera that is gone.
bool BackgroundColorSphere::Capture() {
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

void BackgroundColorSphere::OnExit() {
    if (auto* cam = mainCam_.get()) cam->backgroundColor = OriginalColorHSB.ToColor();
}

void BackgroundColorSphere::Describe(engine::TypeBuilder<BackgroundColorSphere>& t) {
    ENGINE_FIELD(t, TargetColor);
    ENGINE_FIELD(t, TargetColorHSB);
    ENGINE_FIELD(t, OriginalColorHSB);
    ENGINE_FIELD(t, UpdateColor);
}

}  // namespace game
