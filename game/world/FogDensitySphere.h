// FogDensitySphere: a distance sphere over the scene's fog density, stepped ten times a second; the density
// at entry comes back when the player leaves.
#pragma once

#include "game/world/DistanceSphere.h"

namespace game {

class FogDensitySphere : public DistanceSphere {
public:
    float TargetDensity = 0;
    float InitialDensity = 0;  // the density at entry
    float UpdateFloat = 0;

    FogDensitySphere() : DistanceSphere(15, {.rule = Rule::A, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<FogDensitySphere>& t);

protected:
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override;
};

}  // namespace game
