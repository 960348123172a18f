// One bird: steering towards its waypoint, by its transform or through its rigid body.
#include "engine/flock/flock_child.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/flock/flock_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Update and FixedUpdate both ask this, with opposite outcomes, so a bird is moved either by its
// transform or by its body. A kinematic or disabled body counts as none.
Rigidbody* DynamicBody(const Component& c) {
    Rigidbody* rb = c.GetComponent<Rigidbody>();
    return rb && !rb->isKinematic && rb->isActiveAndEnabled() ? rb : nullptr;
}

}  // namespace

void FlockChild::Describe(TypeBuilder<FlockChild>& t) {
    ENGINE_FIELD(t, controller);
    ENGINE_FIELD(t, speed);
    ENGINE_FIELD(t, targetSpeed);
    ENGINE_FIELD(t, damping);
    ENGINE_FIELD(t, arriveDistance);
    ENGINE_FIELD(t, wayPoint);
    ENGINE_METHOD(t, Wander);
}

void FlockChild::Awake() {
    if (!controller) controller = GetComponentInParent<FlockController>();
}

// Looks for the controller again in case Awake found none. A bird that already has a waypoint
// keeps it when enabled again.
void FlockChild::OnEnable() {
    if (!controller) controller = GetComponentInParent<FlockController>();
    if (FlockController* c = controller.get()) {
        c->Join(this);
        if (!hasWaypoint_) Wander();
    }
}

void FlockChild::Wander() {
    FlockController* c = controller.get();
    if (!c) return;
    wayPoint = c->RandomWaypoint();
    targetSpeed = c->RandomRange(c->minSpeed, c->maxSpeed);
    damping = c->RandomRange(c->minDamping, c->maxDamping);
    hasWaypoint_ = true;
}

void FlockChild::FlyTo(const Vec3& point, float newSpeed) {
    wayPoint = point;
    targetSpeed = newSpeed;
    hasWaypoint_ = true;
}

// Turns the bird, eases its speed and returns the velocity along its new heading, so it curves
// towards the waypoint. Moving it is left to the caller.
Vec3 FlockChild::Steer(float dt) {
    Transform& t = transform();
    Vec3 to = wayPoint - t.position();
    if (glm::dot(to, to) <= arriveDistance * arriveDistance) {
        Wander();
        to = wayPoint - t.position();
    }
    if (glm::dot(to, to) > 1e-8f) {
        const Quat want = math::LookRotation(to);
        // The exponential makes the turn independent of frame rate: damping 2 over 0.5 s covers
        // 63% of the remaining turn, in one step or several.
        t.SetRotation(math::Slerp(t.rotation(), want, 1 - std::exp(-std::max(damping, 0.0f) * dt)));
    }
    speed += (targetSpeed - speed) * (1 - std::exp(-dt));
    return math::Forward(t.rotation()) * speed;
}

void FlockChild::Update() {
    if (DynamicBody(*this)) return;
    const float dt = Time::DeltaTime();
    // While time is stopped, this also keeps a bird from picking new waypoints.
    if (dt <= 0) return;
    transform().SetPosition(transform().position() + Steer(dt) * dt);
}

void FlockChild::FixedUpdate() {
    Rigidbody* rb = DynamicBody(*this);
    if (!rb) return;
    rb->SetVelocity(Steer(Time::FixedDeltaTime()));
}

}  // namespace engine
