// Things that turn for ever, copy another's turn, or take a pose once when they start.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

// Turns about its own flagged axes (x, then y, then z) by the given degrees per second; stands still
// while the game is paused.
class ConstantRotation : public engine::Behaviour {
public:
    bool X = false, Y = false, Z = false;
    float Xvalue = 0, Yvalue = 0, Zvalue = 0;

    void Update() override;
    static void Describe(engine::TypeBuilder<ConstantRotation>& t);
};

// Turns about its own y axis by number degrees per second.
class ConstantRotationY : public engine::Behaviour {
public:
    float number = 0;

    void Update() override;
    static void Describe(engine::TypeBuilder<ConstantRotationY>& t) { ENGINE_FIELD(t, number); }
};

// Adds rot degrees per second to its world Euler angles.
class AutoRot : public engine::Behaviour {
public:
    engine::Vec3 rot{0};

    void Update() override;
    static void Describe(engine::TypeBuilder<AutoRot>& t) { ENGINE_FIELD(t, rot); }
};

// After every update, takes target's local rotation and (unless transitioned) follows target's
// movement since this component started, as a local position.
class CopyRot : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    bool transitioned = false;
    engine::Vec3 targetStartPos{0};

    void LateUpdate() override;
    static void Describe(engine::TypeBuilder<CopyRot>& t);

protected:
    void Start() override;
};

// When it starts, takes a random whole angle 0..359 on each flagged axis (the others keep theirs).
class RandomRotationAngle : public engine::Behaviour {
public:
    bool x = false, y = false, z = false;
    float X = 0, Y = 0, Z = 0;
    engine::Vec3 TargetRotation{0};

    static void Describe(engine::TypeBuilder<RandomRotationAngle>& t);

protected:
    void Start() override;
};

// When it starts, sets Target's local position to NewPosition.
class ChangeLocalPosition : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;
    engine::Vec3 NewPosition{0};

    static void Describe(engine::TypeBuilder<ChangeLocalPosition>& t);

protected:
    void Start() override;
};

}  // namespace game
