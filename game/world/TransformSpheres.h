// Distance spheres over a prop's pose, stepped every frame and left where they are when the player
// leaves:
//   PositionLerpSphere  local position, on the axes flagged UpdateX/Y/Z
//   RotationLerpSphere  local rotation, on the axes flagged UpdateX/Y/Z
//   ScaleLerpSphere     uniform local scale
//   FalsePerspective    uniform local scale, grown from DistantScale to the authored one as the player
//                       comes within MinDistance of the centre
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

class FalsePerspective : public DistanceSphere {
public:
    engine::Ref<engine::GameObject> Target;
    float InsideScale = 0;     // the target's local x scale when it started: the near value
    float DistantScale = 0.5f; // the far value, shown from the start
    float MinDistance = 10;    // within it of the centre the near value holds
    float UpdateScale = 0;
    float DistantHeight = 2;   // blended into UpdateHeight but not applied
    float InsideHeight = 0;
    float UpdateHeight = 0;

    FalsePerspective() : DistanceSphere(10, {.rule = Rule::B, .perFrame = true, .logEntry = true, .usesRadius = false}) {}
    static void Describe(engine::TypeBuilder<FalsePerspective>& t);
    static void CheckAuthoring(const FalsePerspective& s, engine::SceneCheckReport& report);

protected:
    void OnStart() override;
    float Offset() const override { return MinDistance; }
    void Write(float factor) override;
    void CheckShell(engine::SceneCheckReport& report) const override;
};

}  // namespace game
