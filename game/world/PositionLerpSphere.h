// PositionLerpSphere: a distance sphere over a prop's local position on the axes flagged UpdateX/Y/Z, stepped
// every frame; the prop stays where the player leaves it.
#pragma once

#include "game/world/DistanceSphere.h"

namespace game {

class PositionLerpSphere : public DistanceSphere {
public:
    engine::Ref<engine::GameObject> Target;
    engine::Vec3 TargetPosition{0, 0, 0};   // the near value
    engine::Vec3 InitialPosition{0, 0, 0};  // the far value: the target's place when it started
    bool TargetPositionAsStart = false;     // start at TargetPosition and travel to the authored place
    bool UpdateX = false, UpdateY = false, UpdateZ = false;
    engine::Vec3 UpdatePosition{0, 0, 0};
    bool isMoving = false;                  // from the player's entry to the exit

    PositionLerpSphere() : DistanceSphere(10, {.rule = Rule::B, .perFrame = true}) {}
    static void Describe(engine::TypeBuilder<PositionLerpSphere>& t);
    static void CheckAuthoring(const PositionLerpSphere& s, engine::SceneCheckReport& report);

protected:
    void OnStart() override;
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override { isMoving = false; }
};

}  // namespace game
