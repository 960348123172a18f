// Timed blends of a transform: local position, local rotation and local scale.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

// Moves Target's local position to TargetPosition on the flagged axes over Seconds, each time it is
// switched on (a running blend restarts). With TargetPositionAsStart the object jumps to the
// configured position and travels back to where it stood; the exchange repeats at every enabling.
class PositionLerpOverTime : public engine::Behaviour {
public:
    float Seconds = 5;
    float LerpFloat = 0;
    engine::Ref<engine::GameObject> Target;  // its own object when left empty
    engine::Vec3 TargetPosition{0};
    engine::Vec3 InitialPosition{0};
    bool UpdateX = true, UpdateY = true, UpdateZ = true;
    bool TargetPositionAsStart = false;

    static void Describe(engine::TypeBuilder<PositionLerpOverTime>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine LerpPosition();
};

// Turns Target's local rotation from InitialRotation (its own, unless OverrideInitialRotation sets it)
// to TargetRotation (Euler degrees) over Seconds, once, when it starts.
class RotationLerpTime : public engine::Behaviour {
public:
    float Seconds = 5;
    float t = 0;
    float LerpFloat = 0;
    float LastFrameLerp = 0;
    engine::Ref<engine::GameObject> Target;
    engine::Vec3 InitialRotation{0};
    engine::Vec3 TargetRotation{0};
    bool OverrideInitialRotation = false;

    static void Describe(engine::TypeBuilder<RotationLerpTime>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Lerp();
};

// Scales target from its scale now (GetStartScaleFromTarget) or startScale to endScale over Seconds,
// per axis, each time it is switched on (a running blend restarts). Seconds 0 shows endScale at once.
class ScaleOverTime : public engine::Behaviour {
public:
    float Seconds = 5;
    float t = 0;
    float LerpFloat = 0;
    engine::Ref<engine::GameObject> target;
    bool GetStartScaleFromTarget = false;
    engine::Vec3 startScale{1};
    engine::Vec3 endScale{1};
    engine::Vec3 updateScale{1};

    static void Describe(engine::TypeBuilder<ScaleOverTime>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Fade();
};

}  // namespace game
