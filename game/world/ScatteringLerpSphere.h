// ScatteringLerpSphere: a distance sphere over the intensity of the scene's scattering image effect, stepped
// ten times a second; the intensity at entry comes back when the player leaves.
#pragma once

#include "game/world/DistanceSphere.h"
#include "game/world/IScatteringEffect.h"

namespace game {

class ScatteringLerpSphere : public DistanceSphere {
public:
    engine::Ref<IScatteringEffect> TargetScattering;  // the scene's first, found when created
    float TargetValue = 1;
    float InitialValue = 0;  // the intensity when created, then at each entry
    float UpdateValue = 0;

    ScatteringLerpSphere() : DistanceSphere(10, {.rule = Rule::B, .storeZero = true, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<ScatteringLerpSphere>& t);

protected:
    void Awake() override;
    void OnStart() override;
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override;
};

}  // namespace game
