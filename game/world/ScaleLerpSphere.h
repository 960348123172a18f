// ScaleLerpSphere: a distance sphere over a prop's uniform local scale, measured in its own object's scale,
// stepped every frame; the last write stays when the player goes deeper than the blend.
#pragma once

#include "game/world/DistanceSphere.h"

namespace game {

class ScaleLerpSphere : public DistanceSphere {
public:
    engine::Ref<engine::GameObject> Target;
    float TargetScale = 1;   // the near value
    float InitialScale = 0;  // the target's local x scale when created: the far value
    bool TargetScaleAsInitialScale = false;  // start at TargetScale and grow to the authored size
    float UpdateScale = 0;

    ScaleLerpSphere() : DistanceSphere(10, {.rule = Rule::B, .storeZero = true, .perFrame = true, .scaleByObject = true}) {}
    static void Describe(engine::TypeBuilder<ScaleLerpSphere>& t);
    static void CheckAuthoring(const ScaleLerpSphere& s, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnStart() override;
    void Write(float factor) override;
};

}  // namespace game
