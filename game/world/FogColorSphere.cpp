// FogColorSphere: the captured fog colour, its blend and its return.
#include "game/world/FogColorSphere.h"

#include "engine/render/render_settings.h"

namespace game {

// Captures the scene-wide fog colour as HSB, so that Write can blend towards it and OnExit can put
// it back; Capture must therefore run before either of them.
bool FogColorSphere::Capture() {
    BackgroundHSB = HSBColor(engine::RenderSettings::Current().fogColor);
    return true;
}

void FogColorSphere::Write(float factor) {
    // Factor 0 gives the target, 1 the captured colour. With the default black target, hue and
    // saturation stay as captured.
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

}  // namespace game
