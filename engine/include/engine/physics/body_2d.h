// Side-view physics: a rigid body held in its x-y plane and a box collider given by its x-y size.
//
// They are ordinary members of the one physics world: stepped in the same fixed step, touching 3-D
// colliders where those cross their plane (as the Physics2D queries count them), and reporting contacts
// through the same trigger and collision notices (OnCollisionEnter and the others). A 2-D body moves
// only along x and y and turns only about z; its gravity is the world's times gravityScale.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

enum class ForceMode2D {
    Force = 0,    // mass-dependent, applied over the next physics step
    Impulse = 1,  // mass-dependent, applied at once
};

class Rigidbody2D : public Rigidbody {
public:
    // Bodies start held to their plane (position z and rotation about x and y frozen, whatever
    // `constraints` says); freezing rotation about z is up to the scene.
    Rigidbody2D();

    float gravityScale = 1;
    void SetGravityScale(float scale);

    Vec2 velocity() const;
    void SetVelocity(const Vec2& v);
    Vec2 position() const;
    void MovePosition(const Vec2& p);
    void AddForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);
    // The angle about z in degrees.
    float rotation() const;

    static void Describe(TypeBuilder<Rigidbody2D>& t);
};

// The constraints every 2-D body has on top of its own.
inline constexpr int kPlanarConstraints = kFreezePositionZ | kFreezeRotationX | kFreezeRotationY;

class BoxCollider2D : public Collider {
public:
    // The box is this thick along z, centred on the object's plane.
    static constexpr float kDepth = 0.25f;

    Vec2 size{1, 1};
    Vec2 offset{0, 0};  // in the object's local x-y
    void SetSize(const Vec2& s);
    void SetOffset(const Vec2& o);
    Kind kind() const override { return Kind::Box2D; }
    static void Describe(TypeBuilder<BoxCollider2D>& t);
};

}  // namespace engine
