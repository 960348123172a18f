// The physics components' own operations and field tables.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "src/physics/world.h"

namespace engine {

using physics_detail::CurrentWorld;
using physics_detail::ExistingWorld;
using physics_detail::FromBt;
using physics_detail::ToBt;

// Collider.

Collider::~Collider() {
    // A proxy_ means the world still holds this collider. ExistingWorld can return null, so its
    // result is tested before use, here and in the other teardown paths.
    if (proxy_)
        if (auto* w = ExistingWorld()) w->Forget(*this);
}

void Collider::OnEnable() { CurrentWorld().AddCollider(*this); }

void Collider::OnDisable() {
    if (proxy_)
        if (auto* w = ExistingWorld()) w->RemoveCollider(*this);
}

// The setters store their field first and then call this, so the world sees the new value. Without
// a proxy there is nothing to update and the field alone changes.
void Collider::MarkShapeChanged() {
    if (proxy_)
        if (auto* w = ExistingWorld()) w->ShapeChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    MarkShapeChanged();
}

void Collider::SetCenter(const Vec3& c) {
    center = c;
    MarkShapeChanged();
}

// The body the proxy belongs to comes first. A controller whose proxy has no body falls back on a
// Rigidbody of its own object, but only while that one is in the world.
Rigidbody* Collider::attachedRigidbody() const {
    if (proxy_ && proxy_->body) return proxy_->body->rb;
    if (kind() == Kind::Controller) {
        Rigidbody* rb = GetComponent<Rigidbody>();
        return rb && rb->inWorld() ? rb : nullptr;
    }
    return nullptr;
}

// Zero means not registered. Event delivery compares this with the serial noted when the pair was
// found, and drops the notice if they differ.
uint32_t Collider::serial() const { return proxy_ ? proxy_->serial : 0; }

// Gives a default Bounds while there is no proxy or no shape. Otherwise moved transforms are
// synced first, so that the box fits the current pose.
Bounds Collider::bounds() const {
    Bounds b;
    if (!proxy_ || !proxy_->shape.shape) return b;
    if (auto* w = ExistingWorld()) w->SyncIfMoved();
    btVector3 lo, hi;
    proxy_->shape.shape->getAabb(proxy_->ShapeWorld(), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

// A registered collider answers from its shape in the world, after a sync; any other is measured
// at its transform's present pose.
Vec3 Collider::ClosestPoint(const Vec3& p) const {
    if (proxy_) {
        if (auto* w = ExistingWorld()) w->SyncIfMoved();
        return physics_detail::ClosestPointOn(proxy_->key, proxy_->ShapeWorld(), p);
    }
    const Transform& t = transform();
    return Physics::ClosestPoint(p, *this, t.position(), t.rotation());
}

// Without a world the answer is false and hit is left as it was.
bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
    auto* w = ExistingWorld();
    return w && w->ColliderRaycast(*this, origin, direction, maxDistance, hit);
}


void BoxCollider::SetSize(const Vec3& s) {
    size = s;
    MarkShapeChanged();
}
// The fields shared by colliders go in first, then the ones of this shape; the sphere, capsule and
// mesh do the same.
void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    DescribeCollider(t);
    ENGINE_FIELD(t, size);
}

void SphereCollider::SetRadius(float r) {
    radius = r;
    MarkShapeChanged();
}
void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    DescribeCollider(t);
    ENGINE_FIELD(t, radius);
}

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    MarkShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height = h;
    MarkShapeChanged();
}
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    DescribeCollider(t);
    ENGINE_FIELD(t, radius);
    ENGINE_FIELD(t, height);
    ENGINE_FIELD(t, direction);
}

void MeshCollider::SetMesh(std::shared_ptr<CollisionMesh> m) {
    mesh = std::move(m);
    MarkShapeChanged();
}
void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    DescribeCollider(t);
    ENGINE_FIELD(t, mesh);
    ENGINE_FIELD(t, convex);
}

Transform& ControllerColliderHit::transform() const { return gameObject->transform(); }
Transform& Collision::transform() const { return gameObject->transform(); }

// Rigidbody.

Rigidbody::~Rigidbody() {
    if (body_)
        if (auto* w = ExistingWorld()) w->Forget(*this);
}

void Rigidbody::OnEnable() { CurrentWorld().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (body_)
        if (auto* w = ExistingWorld()) w->RemoveBody(*this);
}

namespace {
// Tells the world that a setting of a body it holds has changed. Call it after the field is
// written; for a body outside the world it does nothing.
void Changed(Rigidbody& rb) {
    if (!rb.inWorld()) return;
    if (auto* w = ExistingWorld()) w->BodyChanged(rb);
}
}  // namespace

void Rigidbody::SetKinematic(bool k) {
    isKinematic = k;
    Changed(*this);
}
void Rigidbody::SetUseGravity(bool use) {
    useGravity = use;
    Changed(*this);
}
void Rigidbody::SetMass(float m) {
    mass = m;
    Changed(*this);
}
void Rigidbody::SetConstraints(int c) {
    constraints = c;
    Changed(*this);
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    // Only the rotation bits are set or cleared, so position constraints survive.
    SetConstraints(freeze ? (constraints | kFreezeRotation) : (constraints & ~kFreezeRotation));
}

Vec3 Rigidbody::velocity() const { return body_ ? FromBt(body_->bt->getLinearVelocity()) : Vec3(0); }

void Rigidbody::SetVelocity(const Vec3& v) {
    // A kinematic body ignores velocities, as it does forces and torques below; MovePosition and
    // MoveRotation move it instead.
    if (!body_ || body_->kinematic) return;
    // The factor scales each axis, so one with factor 0 stays still: (3, 2, 1) times (1, 0, 1)
    // gives (3, 0, 1). A sleeping body is then woken, or the new velocity would have no effect.
    body_->bt->setLinearVelocity(ToBt(v) * body_->bt->getLinearFactor());
    body_->bt->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->bt->getAngularVelocity()) : Vec3(0); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!body_ || body_->kinematic) return;
    body_->bt->setAngularVelocity(ToBt(w) * body_->bt->getAngularFactor());
}

Vec3 Rigidbody::position() const {
    if (!body_) return transform().position();
    // A target still waiting counts as the position already. MoveRotation relies on this: it
    // builds its target from position(), and so keeps an earlier MovePosition.
    if (body_->hasTarget) return FromBt(body_->target.getOrigin());
    return FromBt(body_->bt->getWorldTransform().getOrigin());
}

Quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    if (body_->hasTarget) return FromBt(body_->target.getRotation());
    return FromBt(body_->bt->getWorldTransform().getRotation());
}

// Force and Acceleration add to a sum kept on the body, while Impulse and VelocityChange alter the
// velocity at once. Acceleration is turned into a force by the mass: 2 on a body of mass 5 adds
// 10. Impulse is divided by the mass inside Bullet, and VelocityChange disregards mass.
void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (!body_ || body_->kinematic) return;
    btRigidBody& r = *body_->bt;
    switch (mode) {
        case ForceMode::Force: body_->force += f; break;
        case ForceMode::Acceleration: body_->force += f * body_->mass; break;
        case ForceMode::Impulse: r.applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange: r.setLinearVelocity(r.getLinearVelocity() + ToBt(f) * r.getLinearFactor()); break;
    }
}

// The rotation turns f from the body's own axes to world axes, which AddForce expects.
void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& point, ForceMode mode) {
    // The callees test this too, but the arm below reads the body directly and needs one.
    if (!body_ || body_->kinematic) return;
    AddForce(f, mode);
    Vec3 arm = point - FromBt(body_->bt->getCenterOfMassPosition());
    // Torque is arm cross force: an arm of (1, 0, 0) and a force of (0, 10, 0) give (0, 0, 10). A
    // force through the centre of mass gives none.
    AddTorque(glm::cross(arm, f), mode);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    if (!body_ || body_->kinematic) return;
    btRigidBody& r = *body_->bt;
    switch (mode) {
        case ForceMode::Force: body_->torque += t; break;
        case ForceMode::Acceleration: {
            // Angular acceleration: scale by the inertia about each principal axis.
            btVector3 inv = r.getInvInertiaDiagLocal();
            // The transpose of a rotation matrix is its inverse, so this brings the vector from
            // world axes to the body's, where the inertia is a plain diagonal.
            btVector3 local = r.getWorldTransform().getBasis().transpose() * ToBt(t);
            // Dividing by the inverse inertia multiplies by the inertia: 3 with an inverse of 0.5
            // gives 6. An inverse of 0 marks an axis that cannot turn, and gets no torque instead
            // of a division by zero.
            for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
            body_->torque += FromBt(r.getWorldTransform().getBasis() * local);
            break;
        }
        case ForceMode::Impulse: r.applyTorqueImpulse(ToBt(t)); break;
        case ForceMode::VelocityChange: r.setAngularVelocity(r.getAngularVelocity() + ToBt(t) * r.getAngularFactor()); break;
    }
}

void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

// A kinematic body is given a target through the world; a dynamic one, or a component without a
// body, has its transform set directly.
void Rigidbody::MovePosition(const Vec3& p) {
    if (!body_) {
        transform().SetPosition(p);
        return;
    }
    // rotation() returns a waiting target's rotation if there is one, so an earlier MoveRotation
    // is not lost.
    btTransform t(ToBt(rotation()), ToBt(p));
    if (body_->kinematic) {
        CurrentWorld().ApplyTarget(*body_, t);
        return;
    }
    transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!body_) {
        transform().SetRotation(q);
        return;
    }
    btTransform t(ToBt(glm::normalize(q)), ToBt(position()));
    if (body_->kinematic) {
        CurrentWorld().ApplyTarget(*body_, t);
        return;
    }
    transform().SetRotation(q);
}

// Lists settings only; velocities and summed forces live on the body and are not part of the
// table.
void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    ENGINE_FIELD(t, mass);
    ENGINE_FIELD(t, drag);
    ENGINE_FIELD(t, angularDrag);
    ENGINE_FIELD(t, useGravity);
    ENGINE_FIELD(t, isKinematic);
    ENGINE_FIELD(t, constraints);
}

// HingeJoint.

HingeJoint::~HingeJoint() {
    if (joint_)
        if (auto* w = ExistingWorld()) w->RemoveJoint(*this);
}

void HingeJoint::OnEnable() {
    // A joint that has broken stays out of the world when its component is enabled again.
    if (!broken_) CurrentWorld().AddJoint(*this);
}

void HingeJoint::OnDisable() {
    if (joint_)
        if (auto* w = ExistingWorld()) w->RemoveJoint(*this);
}

// Removes the joint and adds it again from the present field values. A joint that is not in the
// world is left alone.
void HingeJoint::Rebuild() {
    if (!joint_) return;
    auto& w = CurrentWorld();
    w.RemoveJoint(*this);
    w.AddJoint(*this);
}

float HingeJoint::angle() const {
    // Bullet measures in radians; this gives degrees, or 0 while there is no constraint to ask.
    return joint_ && joint_->bt ? joint_->bt->getHingeAngle() * kRad2Deg : 0.0f;
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) {
    ENGINE_FIELD(t, connectedBody);
    ENGINE_FIELD(t, anchor);
    ENGINE_FIELD(t, axis);
    ENGINE_FIELD(t, autoConfigureConnectedAnchor);
    ENGINE_FIELD(t, connectedAnchor);
    ENGINE_FIELD(t, breakForce);
    ENGINE_FIELD(t, breakTorque);
    ENGINE_FIELD(t, useLimits);
    ENGINE_FIELD(t, limits);
    ENGINE_FIELD(t, enableCollision);
}

// CharacterController.

uint32_t CharacterController::Move(const Vec3& displacement) {
    if (!proxy_) {
        LogWarning("CharacterController.Move called on an inactive controller");
        // Clears the flags as well, so that contacts from an earlier move do not linger.
        return flags_ = 0;
    }
    return flags_ = CurrentWorld().Move(*this, displacement);
}

bool CharacterController::SimpleMove(const Vec3& speed) {
    float dt = Time::DeltaTime();
    Vec3 g = Physics::gravity();
    // isGrounded() still tells of the previous move here. On the ground the fall speed restarts at
    // 0; in the air it grows. With gravity -10 and steps of 0.02 s it goes 0, -0.2, -0.4.
    fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_ + g.y * dt;
    // speed.y is dropped, since height is left to gravity. Both parts are scaled by dt because
    // Move takes a distance: a fall speed of -0.2 over 0.02 s lowers the controller by 0.004.
    Move(Vec3(speed.x, 0, speed.z) * dt + Vec3(0, fallSpeed_ * dt, 0));
    return isGrounded();
}

// Lists center itself, where the other colliders go through DescribeCollider.
void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
    ENGINE_FIELD(t, center);
    ENGINE_FIELD(t, height);
    ENGINE_FIELD(t, radius);
    ENGINE_FIELD(t, slopeLimit);
    ENGINE_FIELD(t, stepOffset);
    ENGINE_FIELD(t, skinWidth);
}

}  // namespace engine
