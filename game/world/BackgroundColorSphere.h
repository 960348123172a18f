// BackgroundColorSphere: a distance sphere over the main camera's background colour (HSB blend), stepped ten
// times a second; the colour at entry comes back when the player leaves.
#pragma once

#include "engine/render/camera.h"
#include "game/world/DistanceSphere.h"
#include "game/world/HSBColor.h"

namespace game {

class BackgroundColorSphere : public DistanceSphere {
public:
    engine::Color TargetColor = engine::Color::Black();  // the near value
    HSBColor TargetColorHSB;
    HSBColor OriginalColorHSB;  // the background at entry
    engine::Color UpdateColor;

    BackgroundColorSphere() : DistanceSphere(15, {.rule = Rule::A, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<BackgroundColorSphere>& t);

protected:
    void OnStart() override { TargetColorHSB = HSBColor(TargetColor); }
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override;

private:
    engine::Ref<engine::Camera> mainCam_;
};

}  // namespace game
