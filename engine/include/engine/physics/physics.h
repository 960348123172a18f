// Physics queries and settings: rays, overlaps, closest points, gravity; and the x-y plane queries.
//
// Queries see the world as it was after the last physics step, with transforms moved since then taken
// into account. Results are ordered by distance (rays) or by collider serial (overlaps), so they do not
// depend on the world's internal layout. A ray that starts inside a box, sphere or capsule does not hit it.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/layers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Ref<Collider> collider;
    Vec2 textureCoord{0};         // on triangle meshes with texture coordinates; (0, 0) otherwise
    Vec3 barycentricCoordinate{0};
    int triangleIndex = -1;       // on triangle meshes
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

struct RaycastHit2D {
    Vec2 point{0};
    Vec2 normal{0};
    float distance = 0;
    float fraction = 0;
    Ref<Collider> collider;
    explicit operator bool() const { return bool(collider); }
};

struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (2).
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    // Whether queries hit triggers when asked with UseGlobal (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray passes, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              LayerMask mask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Colliders touching the sphere, into results; returns how many were written (at most results.size()).
    static int OverlapSphereNonAlloc(const Vec3& position, float radius, std::span<Ref<Collider>> results,
                                     LayerMask mask = LayerMask::Everything(),
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vec3& position, float radius, LayerMask mask = LayerMask::Everything(),
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The point of the collider nearest to point, as if the collider's object stood at position/rotation.
    static Vec3 ClosestPoint(const Vec3& point, const Collider& collider, const Vec3& position, const Quat& rotation);
    // Brings the world up to date with transforms moved since the last step (queries do this themselves).
    static void SyncTransforms();
};

// Queries in the x-y plane (z = 0), for side-view scenes: every collider counts by its cut with that plane.
struct Physics2D {
    static int OverlapCircleNonAlloc(const Vec2& point, float radius, std::span<Ref<Collider>> results,
                                     LayerMask mask = Physics::kDefaultRaycastLayers);
    static RaycastHit2D Raycast(const Vec2& origin, const Vec2& direction, float distance = Physics::kInfinity,
                                LayerMask mask = Physics::kDefaultRaycastLayers);
};

}  // namespace engine
