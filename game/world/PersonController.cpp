// The person controllers.
#include "game/world/PersonController.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace game {

// Turns player input into attacks, jumps and movement of a rigid body, with the state flags
// mirrored to an animator. Start fills in the body, the collider and the ground distance. Update
// handles the ground test, attack and jump, and FixedUpdate turns and moves the body. The two
// share attackTimer: while it runs, FixedUpdate stops turning the body and, on the ground, stops
// moving it.
void PersonController::Describe(engine::TypeBuilder<PersonController>& b) {
    ENGINE_FIELD(b, modelAnimator);
    ENGINE_FIELD(b, attackStarted);
    ENGINE_FIELD(b, isGrounded);
    ENGINE_FIELD(b, isMoving);
    ENGINE_FIELD(b, isRunning);
    ENGINE_FIELD(b, jumpStarted);
}

// Changes the flag and the animator's parameter together so they can't drift apart; without an
// animator the flag still changes.
void PersonController::Set(bool& flag, const char* parameter, bool value) {
    flag = value;
    if (engine::Animator* a = modelAnimator.get()) a->SetBool(parameter, value);
}

void PersonPlayerController::Describe(engine::TypeBuilder<PersonPlayerController>& b) {
    ENGINE_FIELD(b, walkSpeed);
    ENGINE_FIELD(b, runSpeed);
    ENGINE_FIELD(b, jumpVelocity);
    ENGINE_FIELD(b, groundDistanceOffset);
    ENGINE_FIELD(b, attackCollider);
    ENGINE_FIELD(b, canMove);
    ENGINE_FIELD(b, canJump);
    ENGINE_FIELD(b, canAttack);
    ENGINE_FIELD(b, rb);
    ENGINE_FIELD(b, distToGround);
    ENGINE_FIELD(b, charCollider);
    ENGINE_FIELD(b, attackCooldown);
    ENGINE_FIELD(b, attackTimer);
    ENGINE_FIELD(b, offset);
    ENGINE_FIELD(b, useCameraMovement);
    ENGINE_METHOD(b, StartAttack);
    ENGINE_METHOD(b, EndAttack);
}

void PersonPlayerController::Start() {
    // References set beforehand win; the search only fills gaps.
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!charCollider) {
        // The character's own solid collider (not its attack trigger).
        std::vector<engine::Collider*> colliders;
        gameObject().GetComponents(colliders);
        for (engine::Collider* c : colliders)
            if (!c->isTrigger) {
                charCollider = c;
                break;
            }
    }
    if (engine::Collider* c = charCollider.get()) {
        // Half the collider's height, read once, so a later change of its size does not reach the
        // ground test.
        distToGround = c->bounds().extents.y;
    }
}

// Touches only the collider; the cooldown and the attack flag belong to Update.
void PersonPlayerController::StartAttack() {
    if (engine::Collider* c = attackCollider.get()) c->SetEnabled(true);
}

void PersonPlayerController::EndAttack() {
    if (engine::Collider* c = attackCollider.get()) c->SetEnabled(false);
}

void PersonPlayerController::Update() {
    // Comes first because the jump below relies on this frame's answer. A half height of 1 and an
    // offset of 0.1 cast a ray 1.1 long.
    SetIsGrounded(engine::Physics::Raycast(transform().position(), {0, -1, 0}, distToGround + groundDistanceOffset));
    if (canAttack) {
        if (attackTimer <= 0) {
            SetAttackStarted(engine::Input::GetButtonDown("Fire1"));
            if (AttackStarted()) attackTimer = attackCooldown;
        } else {
            // The flag lasts from the press to the next Update. With a cooldown of 0.5 and frames
            // of 0.25, two Updates run the timer down and the third reads the button again;
            // presses in between are ignored.
            if (AttackStarted()) SetAttackStarted(false);
            attackTimer -= engine::Time::DeltaTime();
        }
    }
    if (canJump) {
        SetJumpStarted(engine::Input::GetButtonDown("Jump"));
        if (JumpStarted() && IsGrounded())
            if (engine::Rigidbody* body = rb.get()) {
                // Starts from the current velocity so that the jump replaces just the vertical
                // part.
                engine::Vec3 v = body->velocity();
                v.y = jumpVelocity;
                body->SetVelocity(v);
            }
    }
}

void PersonPlayerController::FixedUpdate() {
    if (!canMove) return;
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const float h = engine::Input::GetAxis("Horizontal"), v = engine::Input::GetAxis("Vertical");
    SetIsMoving(h != 0 || v != 0);
    SetIsRunning(engine::Input::GetKey(engine::Key::LeftShift) || engine::Input::GetKey(engine::Key::RightShift));
    // A distance per fixed step, not per second: a walkSpeed of 1 moves 0.1 at full input on one
    // axis.
    const float speed = (IsRunning() ? runSpeed : walkSpeed) / 10.0f;
    engine::Vec3 move(h, 0, v);
    if (useCameraMovement)
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::Vec3 f = cam->transform().forward();
            f.y = 0;
            // A camera looking straight up or down has no heading to normalize; the input then
            // stays on the world's axes.
            if (glm::dot(f, f) > 1e-12f) {
                f = glm::normalize(f);
                // The signed angle from the world's forward to the camera's heading, its sign from x.
                const float angle = std::acos(engine::math::Clamp(f.z, -1.0f, 1.0f)) * engine::kRad2Deg * (f.x < 0 ? -1.0f : 1.0f);
                // A camera facing -x gives -90 degrees, which turns forward input (0, 0, 1) into
                // (-1, 0, 0).
                move = engine::math::AngleAxis(angle, {0, 1, 0}) * move;
            }
        }
    // Needs a non-zero move, as a zero one has no direction to face. The 360 degree limit exceeds
    // any turn, so the body faces the move at once. Done before move.y is set, which keeps the
    // body from tilting.
    if (attackTimer <= 0 && glm::dot(move, move) > 0)
        body->MoveRotation(engine::math::RotateTowards(body->rotation(), engine::math::LookRotation(move), 360.0f));
    // An offset of (3, 4, 0) has a unit y of 0.8, so a move of length 1 gains 0.8 of height.
    if (IsMoving() && offset.y != 0) move.y = glm::normalize(offset).y * glm::length(move);
    move *= speed;
    // An attack roots the character only on the ground; in the air it keeps moving.
    if (!(attackTimer > 0 && IsGrounded())) body->MovePosition(body->position() + move);
}

}  // namespace game
