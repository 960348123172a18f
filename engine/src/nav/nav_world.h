// Internal: the Detour mesh, its query object and crowd, and the agents' slots in it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/handle.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine::nav_detail {

struct AgentSlot {
    NavMeshAgent* agent = nullptr;
    int index = -1;              // in the crowd; -1 while not on the mesh
    uint64_t stamp = ~0ull;      // transform stamp the agent last wrote
    bool hasDestination = false;
    bool stopped = false;
    Vec3 destination{0};
    Vec3 velocity{0};
    // Parameters last given to the crowd.
    float speed = -1, acceleration = -1, radius = -1, height = -1;
};

class NavWorld {
public:
    NavWorld();
    ~NavWorld();

    // Where built meshes are kept: a file beside the scene's data (read when present) and a directory
    // of the data dir (read and written). Either may be empty.
    struct Cache {
        std::string sceneFile;
        std::string dir;
    };
    // Builds (or loads from the cache) the mesh for these triangles. False when nothing is walkable.
    bool Build(const std::vector<Vec3>& verts, const std::vector<uint32_t>& tris, const NavMeshBuildSettings& s, const Cache& cache);
    // A build waiting to happen: run by the first use of the mesh (agents, queries).
    void SetPendingBuild(std::function<void()> build) { pending_ = std::move(build); }
    void EnsureBuilt() {
        if (pending_) {
            auto build = std::move(pending_);
            pending_ = nullptr;
            build();
        }
    }
    void Clear();
    bool ready() const { return nav_ != nullptr; }
    size_t polygonCount() const;
    void Outline(std::vector<Vec3>& out) const;
    bool lastBuildFromCache() const { return fromCache_; }

    bool Nearest(const Vec3& p, float reach, dtPolyRef& ref, Vec3& point) const;
    // The goal itself when reachable from start, else the reachable point nearest to it.
    bool Reachable(dtPolyRef start, dtPolyRef goal, const Vec3& goalPoint, dtPolyRef& ref, Vec3& point) const;
    NavMeshPathStatus Path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
    bool Connected(dtPolyRef a, dtPolyRef b) const;

    // Agents.
    void Enable(NavMeshAgent& a);
    void Disable(NavMeshAgent& a);
    bool Place(AgentSlot& s, const Vec3& position);
    bool SetDestination(AgentSlot& s, const Vec3& target);
    void Update(float dt);
    float Remaining(const AgentSlot& s) const;
    bool Pending(const AgentSlot& s) const;
    const dtCrowdAgent* CrowdAgent(const AgentSlot& s) const;
    void Stop(AgentSlot& s);

private:
    void Adopt(unsigned char* data, int size);  // takes the tile data (dtAlloc'ed)
    void ComputeIslands();
    void ResetCrowd();
    uint32_t IslandOf(dtPolyRef ref) const;
    void Request(AgentSlot& s);

    dtNavMesh* nav_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    bool fromCache_ = false;
    std::function<void()> pending_;
    // Islands: parts of the mesh that connect. Per polygon index, and the polygons of each island.
    std::vector<uint32_t> island_;
    struct PolyBox {
        dtPolyRef ref;
        float bmin[3], bmax[3];
    };
    std::vector<std::vector<PolyBox>> islandPolys_;
    std::vector<std::unique_ptr<AgentSlot>> slots_;  // in the order agents were enabled
    std::vector<std::unique_ptr<AgentSlot>> spareSlots_;  // slots of agents switched off, for reuse
};

// Triangles of the static walkable geometry of the physics world (world space, three indices each).
void CollectStaticGeometry(LayerMask layers, std::vector<Vec3>& verts, std::vector<uint32_t>& tris);

NavWorld& CurrentNav();

}  // namespace engine::nav_detail
