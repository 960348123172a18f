// Navigation agents: move their object along the navigation mesh towards a destination.
//
// Agents are stepped after the behaviours' update calls, with the frame's game time. An agent joins the
// mesh at the nearest point to its object when enabled (or when the mesh is built); a disabled agent
// keeps its place and no longer moves its object. Moving the object by hand places the agent there.
#pragma once

#include <span>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

namespace nav_detail {
struct AgentSlot;
class NavWorld;
}  // namespace nav_detail

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;            // top speed, units per second
    float angularSpeed = 120.0f;   // turning, degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f; // stops this far from the destination
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;       // the object's height above the mesh surface
    bool updatePosition = true;
    bool updateRotation = true;

    // Heads for the point (an unreachable one: the reachable point nearest to it). False, with an error
    // line, when the agent is not on the mesh.
    bool SetDestination(const Vec3& target);
    Vec3 destination() const;
    void ResetPath();
    bool isStopped() const;
    void SetStopped(bool stopped);

    // Distance left along the path (straight-line while the path is being found; 0 without a destination).
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const;
    // The next corners of its path from where it stands (at most out.size()); returns how many.
    int PathCorners(std::span<Vec3> out) const;
    // Places the agent at the mesh point nearest to position; false when there is none close by.
    bool Warp(const Vec3& position);

    static void Describe(TypeBuilder<NavMeshAgent>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class nav_detail::NavWorld;
    nav_detail::AgentSlot* slot_ = nullptr;
};

}  // namespace engine
