// A bird flock: spawns its birds from a template around a start point and gives them waypoints to fly to
// inside a roaming ellipsoid around itself.
//
// The birds (FlockChild) may also be authored as objects under the controller. A controller activated
// with spawnOnStart makes its flock when it starts: the birds appear around startPosOffset and scatter
// out towards their first waypoints.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class FlockChild;
class GameObject;

class FlockController : public Behaviour {
public:
    Ref<GameObject> childPrefab;   // template of one bird (a FlockChild is added if it has none)
    int childAmount = 10;
    bool spawnOnStart = true;
    // Roaming area: half-extents of the ellipsoid around the controller where waypoints fall.
    float roamingSize = 10;        // along x
    float roamingDepth = 10;       // along z
    float roamingHeight = 3;       // along y
    float minSpeed = 6, maxSpeed = 10;     // units per second, a random speed per leg
    float minDamping = 1, maxDamping = 2;  // how fast a bird turns towards its waypoint
    Vec3 startPosOffset{0};        // where the birds appear, in the controller's local space
    float spawnSpread = 1;         // radius of the cloud they appear in
    float minScale = 1, maxScale = 1;

    // Spawns childAmount birds now (pooled copies of childPrefab, children of the controller).
    void SpawnFlock();
    // Every bird picks a new waypoint at once and flies there at the top speed.
    void Scatter();
    // Every bird flies to a waypoint on the far side of the area from point (world), at the top speed.
    void ScatterFrom(const Vec3& point);
    // A random waypoint in the roaming area (world space).
    Vec3 RandomWaypoint();
    // A random number in min..max from the flock's own sequence.
    float RandomRange(float min, float max);
    // Birds whose controller this is (spawned or authored under it), alive ones only.
    const std::vector<Ref<FlockChild>>& children();

    static void Describe(TypeBuilder<FlockController>& t);

    // Internal: a bird joins its controller.
    void Join(FlockChild* child);

protected:
    void Start() override;

private:
    std::vector<Ref<FlockChild>> children_;
    uint64_t rng_ = 0;
};

}  // namespace engine
