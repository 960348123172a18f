// The navigation mesh: built from the scenes' static walkable geometry, with path and position queries.
//
// When a scene loads, the navigation module builds the mesh from every static solid collider on the
// included layers (objects with a navigation agent, bodies, triggers and character controllers are left
// out), with the settings of the scene's NavMeshSurface if it has one. Scenes without agents or a
// NavMeshSurface build it on first use instead. Built meshes are cached by the geometry and settings:
// a file "scenes/<scene>.navmesh" beside the scene's data is used when it matches (copy one there from
// the data directory's "navmesh" folder to ship it), and the data directory keeps every mesh it built,
// so loading a level again skips the build.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxSlope = 45.0f;  // degrees
    float agentMaxClimb = 0.4f;
    float cellSize = 0.0f;        // 0: half the agent radius
    float minRegionArea = 2.0f;   // square units; smaller islands are dropped
    LayerMask layers = LayerMask::Everything();
};

// A scene's navigation build settings (one per scene; the first found is used).
class NavMeshSurface : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxSlope = 45.0f;
    float agentMaxClimb = 0.4f;
    float cellSize = 0.0f;
    float minRegionArea = 2.0f;
    LayerMask layers = LayerMask::Everything();
    NavMeshBuildSettings settings() const;
    static void Describe(TypeBuilder<NavMeshSurface>& t);
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    float length() const;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

struct NavMeshHit {
    Vec3 position{0};
    float distance = 0;
    bool hit = false;
};

struct NavMesh {
    // Builds from the loaded scenes' static geometry (done on every scene load). False when nothing walkable.
    static bool Build(const NavMeshBuildSettings& settings = {});
    // Builds from given triangles (three indices each, y up).
    static bool BuildFromTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                                   const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool hasData();
    static size_t polygonCount();

    // The path between two points on the mesh. A goal that cannot be reached gives a partial path to the
    // reachable point nearest to it. False (and PathInvalid) when either end is too far from the mesh.
    static bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path);
    // The mesh point nearest to source within maxDistance.
    static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance);
    // Whether two points lie on parts of the mesh that connect.
    static bool Connected(const Vec3& a, const Vec3& b);
    // The polygons' outlines as pairs of end points (for drawing), into out (cleared first; its
    // capacity is kept). Nothing when there is no mesh yet (a pending build is not started).
    static void Outline(std::vector<Vec3>& out);
};

}  // namespace engine
