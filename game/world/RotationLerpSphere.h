// RotationLerpSphere: a distance sphere over a prop's local rotation on the axes flagged UpdateX/Y/Z, stepped
// every frame; each visit starts from the rotation the prop was left in.
#pragma once

#include "game/world/DistanceSphere.h"

namespace game {

class RotationLerpSphere : public DistanceSphere {
public:
    engine::Ref<engine::GameObject> Target;
    engine::Vec3 TargetRotation{0, 0, 0};   // Euler degrees, the near value
    engine::Vec3 InitialRotation{0, 0, 0};  // Euler degrees, read when it starts and at each entry
    bool UpdateX = false, UpdateY = false, UpdateZ = false;

    RotationLerpSphere() : DistanceSphere(10, {.rule = Rule::B, .perFrame = true, .logEntry = true}) {}
    static void Describe(engine::TypeBuilder<RotationLerpSphere>& t);
    static void CheckAuthoring(const RotationLerpSphere& s, engine::SceneCheckReport& report);

protected:
    void OnStart() override;
    bool Capture() override;
    void Write(float factor) override;
};

}  // namespace game
