// One bird of a flock: turns towards its waypoint and flies forward; picks the next waypoint on arrival.
//
// Disabling the component stops its flying (a bird with a dynamic rigid body then falls and drifts under
// physics); enabling it again resumes from where it is. A bird with a dynamic rigid body flies by setting
// the body's velocity in each fixed step, others move their transform every frame.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class FlockController;

class FlockChild : public Behaviour {
public:
    Ref<FlockController> controller;   // found among the parents when not set
    float speed = 0;                   // current, eases towards targetSpeed
    float targetSpeed = 0;
    float damping = 1;                 // turn rate towards the waypoint
    float arriveDistance = 1;          // a waypoint this close counts as reached
    Vec3 wayPoint{0};                  // world space

    // Picks a new waypoint (and speed) from the controller at once.
    void Wander();
    // Flies to point at speed.
    void FlyTo(const Vec3& point, float speed);

    static void Describe(TypeBuilder<FlockChild>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Vec3 Steer(float dt);  // turns and returns the velocity for this step
    bool hasWaypoint_ = false;
};

}  // namespace engine
