// The prototype characters on the state machine: a side-view box that runs and jumps with 2-D physics
// and a sphere that rolls in 3-D; and the test player bodies that go with them.
#pragma once

#include <memory>

#include "engine/physics/body_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/EnemyAI.h"

namespace game {

class RedBox2DAI : public EnemyAI {
public:
    static constexpr float kJumpForce = 400;

    engine::Ref<engine::Rigidbody2D> rb;
    float movementSpeed = 3;
    std::shared_ptr<engine::Material> seenMaterial, unseenMaterial;
    engine::Vec3 lastMove{0};
    bool canJump = true;

    void OnCollisionEnter(const engine::Collision&) override { canJump = true; }
    static void Describe(engine::TypeBuilder<RedBox2DAI>& t);

protected:
    void Start() override;
    void DoPatrol() override;
    void DoIdle() override;
    void DoFollow() override;
    void DoAttack() override;

private:
    void MoveTowards(const engine::Vec3& point);
};

class RedSphereAI : public EnemyAI {
public:
    engine::Ref<engine::Rigidbody> rb;
    float movementSpeed = 3;
    std::shared_ptr<engine::Material> seenMaterial, unseenMaterial;
    engine::Vec3 lastMove{0};

    static void Describe(engine::TypeBuilder<RedSphereAI>& t);

protected:
    void Start() override;
    void DoPatrol() override;
    void DoIdle() override;
    void DoFollow() override;
    void DoAttack() override {}

private:
    void MoveTowards(const engine::Vec3& point);
};

// Runs on "Horizontal" and jumps on the space key from the ground (any 2-D collision counts).
class PlayerMovement2D : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    float movementSpeed = 4;
    bool canJump = true;

    void Update() override;
    void OnCollisionEnter(const engine::Collision&) override { canJump = true; }
    static void Describe(engine::TypeBuilder<PlayerMovement2D>& t);

protected:
    void Start() override;
};

// Moves on "Horizontal" and "Vertical" in x and z every physics step.
class PlayerMovement : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rb;
    float movementSpeed = 4;

    void FixedUpdate() override;
    static void Describe(engine::TypeBuilder<PlayerMovement>& t);

protected:
    void Start() override;
};

}  // namespace game
