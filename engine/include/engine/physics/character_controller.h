// The capsule character controller: an upright capsule moved by displacements, sliding along what it hits.
//
// Move() sweeps the capsule through the world in three passes: up (by the step offset when walking on
// the ground), sideways (sliding along walls and up walkable slopes), and down (back by the step and by
// the downward part of the move). Surfaces steeper than slopeLimit act as walls in the sideways pass.
// The capsule keeps a gap of skinWidth from everything. Colliders of its own object and its children,
// and triggers, never block it. Every contact during a move is reported to the behaviours of its
// object through OnControllerColliderHit.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace engine {

class CharacterController;

enum CollisionFlags : uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

// One contact during a move, from the controller's point of view. Pointers are valid during the call.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;   // the collider's body, if any
    GameObject* gameObject = nullptr; // the collider's object
    Vec3 point{0};
    Vec3 normal{0};                   // of the surface hit, pointing towards the controller
    Vec3 moveDirection{0};            // unit direction of the pass that hit
    float moveLength = 0;             // length of the move left when hit
    Transform& transform() const;
};

class CharacterController : public Collider {
public:
    float height = 2.0f;      // end to end, caps included
    float radius = 0.5f;
    float slopeLimit = 45.0f; // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    // Moves by a displacement (world units) and returns the CollisionFlags touched on the way.
    uint32_t Move(const Vec3& displacement);
    // Moves by speed × frame time sideways, with the world's gravity acting; returns whether it is grounded.
    bool SimpleMove(const Vec3& speed);

    bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
    uint32_t collisionFlags() const { return flags_; }
    // Velocity of the last move (displacement actually travelled divided by the frame time).
    Vec3 velocity() const { return velocity_; }

    Kind kind() const override { return Kind::Controller; }
    static void Describe(TypeBuilder<CharacterController>& t);

private:
    friend class physics_detail::World;
    uint32_t flags_ = 0;
    Vec3 velocity_{0};
    float fallSpeed_ = 0;  // SimpleMove's accumulated fall
};

}  // namespace engine
