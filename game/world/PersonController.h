// A small keyboard-driven controller for directional-sprite characters, and the animation flags it
// feeds: each flag, when set through its property, also sets the animator's boolean of the same name.
#pragma once

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class PersonController : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> modelAnimator;
    bool attackStarted = false, isGrounded = false, isMoving = false, isRunning = false, jumpStarted = false;

    bool AttackStarted() const { return attackStarted; }
    bool IsGrounded() const { return isGrounded; }
    bool IsMoving() const { return isMoving; }
    bool IsRunning() const { return isRunning; }
    bool JumpStarted() const { return jumpStarted; }
    void SetAttackStarted(bool v) { Set(attackStarted, "AttackStarted", v); }
    void SetIsGrounded(bool v) { Set(isGrounded, "IsGrounded", v); }
    void SetIsMoving(bool v) { Set(isMoving, "IsMoving", v); }
    void SetIsRunning(bool v) { Set(isRunning, "IsRunning", v); }
    void SetJumpStarted(bool v) { Set(jumpStarted, "JumpStarted", v); }

    static void Describe(engine::TypeBuilder<PersonController>& t);

private:
    void Set(bool& flag, const char* parameter, bool value);
};

// Walks (Shift runs) on the "Horizontal" and "Vertical" axes relative to the main camera's heading,
// jumps on "Jump" when grounded, attacks on "Fire1" with a cooldown.
class PersonPlayerController : public PersonController {
public:
    float walkSpeed = 2;
    float runSpeed = 3;
    float jumpVelocity = 5;
    float groundDistanceOffset = 0.2f;
    engine::Ref<engine::Collider> attackCollider;
    bool canMove = true, canJump = true, canAttack = true;
    engine::Ref<engine::Rigidbody> rb;
    float distToGround = 0;  // half the collider's height
    engine::Ref<engine::Collider> charCollider;
    float attackCooldown = 0.2f;
    float attackTimer = 0;
    engine::Vec3 offset{0};
    bool useCameraMovement = true;

    // Switch the attack collider on and off (animation events call these).
    void StartAttack();
    void EndAttack();

    void Update() override;
    void FixedUpdate() override;
    static void Describe(engine::TypeBuilder<PersonPlayerController>& t);

protected:
    void Start() override;
};

}  // namespace game
