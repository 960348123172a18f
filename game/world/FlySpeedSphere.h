// FlySpeedSphere: slows the player's free flight near a feature: blends the flight controller's speed
// from InitialSpeed at the rim to TargetSpeed inside, every frame; walkSpeed follows at 0.6 x the speed.
#pragma once

#include "game/player/FlyCamera.h"
#include "game/world/DistanceSphere.h"

namespace game {

class FlySpeedSphere : public DistanceSphere {
public:
    engine::Ref<FlyCamera> flyScript;  // taken from the player at each entry
    float TargetSpeed = 5;    // the near value
    float InitialSpeed = 0;   // the far value; the controller's speed at entry with GetInitialSpeed
    bool GetInitialSpeed = false;
    float UpdateSpeed = 0;

    FlySpeedSphere() : DistanceSphere(10, {.rule = Rule::AtStart, .perFrame = true, .logEntry = true}) {}
    static void Describe(engine::TypeBuilder<FlySpeedSphere>& t);

protected:
    bool Capture() override;
    void Write(float) override {}
    void StepChanges() override;
};

}  // namespace game
