// FogColorSphere: a distance sphere over the scene's fog colour (HSB blend), stepped ten times a second; the
// colour at entry comes back when the player leaves.
#pragma once

#include "game/world/DistanceSphere.h"
#include "game/world/HSBColor.h"

namespace game {

class FogColorSphere : public DistanceSphere {
public:
    engine::Color TargetColor = engine::Color::Black();
    HSBColor TargetColorHSB;
    HSBColor BackgroundHSB;  // the fog colour at entry
    engine::Color UpdateColor;

    FogColorSphere() : DistanceSphere(15, {.rule = Rule::A, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<FogColorSphere>& t);

protected:
    void OnStart() override { TargetColorHSB = HSBColor(TargetColor); }
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override;
};

}  // namespace game
