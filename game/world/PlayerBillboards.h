// Drawings that turn to the player (or to a camera object) every frame.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

// Turns about the vertical to face the object tagged "Player".
class PositionBillboard : public engine::Behaviour {
public:
    void Update() override;
    static void Describe(engine::TypeBuilder<PositionBillboard>&) {}

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> player_;
};

// Turns its back to the player about the vertical; switches off the sprite billboarder on its object.
class MostroBillboard : public engine::Behaviour {
public:
    void Update() override;
    static void Describe(engine::TypeBuilder<MostroBillboard>&) {}

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> player_;
};

// Looks straight at lookAtCamera (the main camera's object when left empty), once or every frame.
class LookAtCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lookAtCamera;
    bool lookOnlyOnAwake = false;

    void Update() override;
    static void Describe(engine::TypeBuilder<LookAtCamera>& t);

protected:
    void Start() override;
};

// A rail drawing: local Euler angles (player's local yaw, 90, 90), the player being the main camera's
// parent.
class RotaiaBillboard : public engine::Behaviour {
public:
    void Update() override;
    static void Describe(engine::TypeBuilder<RotaiaBillboard>&) {}

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> player_;
};

// Degrees about the vertical that turn +z from `from` towards `to` (0 when they stand on one vertical).
float YawTowards(const engine::Vec3& from, const engine::Vec3& to);

}  // namespace game
