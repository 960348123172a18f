// The prototype characters and test players.
#include "game/characters/PrototypeAIs.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace game {

namespace {
// Moves two prototype enemies and two test players through their physics bodies. For the enemies,
// following a seen target stores its position in lastKnownPos, and patrolling heads for that same
// point, so a lost target is first sought where it was last seen. Once there, patrol draws a new
// point nearby. Each patrol call ends by storing the position in lastMove, which the next call
// compares with to notice that the body is stuck.
engine::Vec2 Flat(const engine::Vec3& v) { return {v.x, v.y}; }
}  // namespace

// RedBox2DAI.

void RedBox2DAI::Describe(engine::TypeBuilder<RedBox2DAI>& t) {
    DescribeEnemy(t);
    ENGINE_FIELD(t, rb);
    ENGINE_FIELD(t, movementSpeed);
    ENGINE_FIELD(t, seenMaterial);
    ENGINE_FIELD(t, unseenMaterial);
    ENGINE_FIELD(t, lastMove);
    ENGINE_FIELD(t, canJump);
}

void RedBox2DAI::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    lastMove = transform().position();
}

void RedBox2DAI::MoveTowards(const engine::Vec3& point) {
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    const engine::Vec2 to = Flat(point) - body->position();
    // Normalising a zero vector would give NaN, so a body already at the point gets no direction.
    const engine::Vec2 dir = glm::dot(to, to) > 0 ? glm::normalize(to) : engine::Vec2(0);
    engine::Vec2 v = body->velocity();
    // Only the sideways speed is replaced; the vertical part stays with gravity and jumps. The
    // direction includes height, so a steep target slows the run: an offset of (3, 4) gives 0.6 *
    // 3 = 1.8.
    v.x = movementSpeed * dir.x;
    body->SetVelocity(v);
    // Jumps when the point lies higher and the body is not already rising; canJump stays off until
    // the next collision.
    if (dir.y > 0 && v.y < 1 && canJump) {
        canJump = false;
        body->AddForce({0, kJumpForce});
    }
    engine::Vec3 s = transform().localScale();
    s.x = dir.x < 0 ? -1.0f : 1.0f;
    transform().SetLocalScale(s);
}

void RedBox2DAI::DoPatrol() {
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    const engine::Vec3 pos(body->position(), transform().position().z);
    if (glm::distance(Flat(pos), Flat(lastKnownPos)) > 0.5f) {
        MoveTowards(lastKnownPos);
        if (glm::distance(pos, lastMove) < 0.0001f) {
            // Stuck against something: turn back and make for a point behind.
            const float facing = transform().localScale().x;
            // MoveTowards has just set the facing, so this point lies opposite to the blocked way.
            // From (10, 2), unrotated, facing right at speed 3, it is (7, 1); being lower, it does
            // not call for a jump at first.
            lastKnownPos = pos - transform().right() * facing * movementSpeed - engine::Vec3(0, 1, 0);
            engine::Vec3 s = transform().localScale();
            s.x = -s.x;
            transform().SetLocalScale(s);
        }
    } else {
        // The upper bound is not drawn (PickAny relies on the same rule for its index), so the
        // offset is a whole number from -5 to 4. A 0 simply leads to another draw on the next
        // call.
        lastKnownPos = pos + engine::Vec3(float(engine::Random::Range(-5, 5)), 0, 0);
        ShowCone(unseenMaterial);
    }
    lastMove = engine::Vec3(body->position(), pos.z);
}

void RedBox2DAI::DoIdle() { ShowCone(unseenMaterial); }

void RedBox2DAI::DoFollow() {
    engine::GameObject* target = SeenTarget();
    if (!target) return;
    ShowCone(seenMaterial);
    const engine::Vec3 at = target->transform().position();
    MoveTowards(at);
    lastKnownPos = at;
    lastKnownTime = engine::Time::GameTime();
}

void RedBox2DAI::DoAttack() { engine::Log("Pew Pew!"); }

// RedSphereAI.

void RedSphereAI::Describe(engine::TypeBuilder<RedSphereAI>& t) {
    DescribeEnemy(t);
    ENGINE_FIELD(t, rb);
    ENGINE_FIELD(t, movementSpeed);
    ENGINE_FIELD(t, seenMaterial);
    ENGINE_FIELD(t, unseenMaterial);
    ENGINE_FIELD(t, lastMove);
}

void RedSphereAI::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    lastMove = transform().position();
}

void RedSphereAI::MoveTowards(const engine::Vec3& point) {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const engine::Vec3 pos = body->position(), to = point - pos;
    if (glm::dot(to, to) <= 0) return;
    const engine::Vec3 dir = glm::normalize(to);
    // The fraction of a one-unit step: at speed 3 and a physics step of 0.02 s the sphere moves
    // 0.06 units and turns 6 % of the remaining angle.
    const float k = engine::Time::FixedDeltaTime() * movementSpeed;
    body->MoveRotation(engine::math::Slerp(body->rotation(), engine::math::LookRotation(dir), k));
    body->MovePosition(engine::math::Lerp(pos, pos + dir, k));
}

void RedSphereAI::DoPatrol() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const engine::Vec3 pos = body->position();
    if (glm::distance(pos, lastKnownPos) > 0.5f) {
        MoveTowards(lastKnownPos);
        // The limit is tied to the speed: 0.03 is half the 0.06 units of a normal step at speed 3
        // and 0.02 s, while at speed 1 a free step of 0.02 would already count as stuck. The new
        // point is one unit behind, beyond the 0.5 arrival distance, so the next call heads for
        // it.
        if (glm::distance(pos, lastMove) < 0.03f) lastKnownPos = pos - transform().forward();  // stuck: back off
    } else {
        lastKnownPos = pos + engine::Vec3(float(engine::Random::Range(-5, 5)), 0, float(engine::Random::Range(-5, 5)));
        ShowCone(unseenMaterial);
    }
    lastMove = body->position();
}

void RedSphereAI::DoIdle() { ShowCone(unseenMaterial); }

void RedSphereAI::DoFollow() {
    engine::GameObject* target = SeenTarget();
    if (!target) return;
    ShowCone(seenMaterial);
    const engine::Vec3 at = target->transform().position();
    MoveTowards(at);
    lastKnownPos = at;
    lastKnownTime = engine::Time::GameTime();
}

// PlayerMovement2D.

void PlayerMovement2D::Describe(engine::TypeBuilder<PlayerMovement2D>& t) {
    ENGINE_FIELD(t, rb);
    ENGINE_FIELD(t, movementSpeed);
    ENGINE_FIELD(t, canJump);
}

void PlayerMovement2D::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void PlayerMovement2D::Update() {
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    engine::Vec2 v = body->velocity();
    v.x = engine::Input::GetAxis("Horizontal") * movementSpeed;
    body->SetVelocity(v);
    if (engine::Input::GetKeyDown(engine::Key::Space) && canJump) {
        canJump = false;
        // The jump grows with movementSpeed: the default 4 gives 400, so tuning the run also
        // changes the jump.
        body->AddForce({0, movementSpeed * 100});
    }
}

// PlayerMovement.

void PlayerMovement::Describe(engine::TypeBuilder<PlayerMovement>& t) {
    ENGINE_FIELD(t, rb);
    ENGINE_FIELD(t, movementSpeed);
}

void PlayerMovement::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void PlayerMovement::FixedUpdate() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const engine::Vec3 pos = body->position();
    const engine::Vec3 move(engine::Input::GetAxis("Horizontal"), 0, engine::Input::GetAxis("Vertical"));
    // Scaled by the physics step, so full input on one axis covers movementSpeed units per second:
    // 4 * 0.02 = 0.08 per step.
    body->MovePosition(engine::math::Lerp(pos, pos + move, engine::Time::FixedDeltaTime() * movementSpeed));
}

}  // namespace game
