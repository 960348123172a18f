// The navigation mesh: Recast build, the on-disk cache, islands, path queries.
//
// Design notes. The mesh is one Detour tile built by Recast from world-space triangles. After building
// (or loading from the cache) the polygons are flood-filled into islands, the parts that connect. A goal
// on another island than the start cannot be reached, and instead of letting A* search the whole start
// island to find that out, the query picks the start island's point nearest to the goal (a scan over
// that island's polygon boxes, closest first) and plans to it: an unreachable goal costs about one
// ordinary path.
#include "src/nav/nav_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/core/log.h"

namespace engine::nav_detail {
namespace {

// Set on walkable polygons by BuildTile and required by the query filter; the two must agree or no
// polygon is ever found.
constexpr unsigned short kWalkFlag = 1;
// Longest chain of polygons a path may hold. When the chain stops before its target polygon, Path
// ends at the nearest point of the last one and reports a partial path.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr uint32_t kCacheMagic = 0x4D4E5747;  // "GWNM"
// Goes into both the key and the file header, so raising it makes older cache files unusable. The
// fixed numbers in BuildTile are not part of the key; changing them needs a new version here, or
// old meshes keep being loaded.
constexpr uint32_t kCacheVersion = 1;

// FNV-1a, with the running hash passed in and returned, so that several buffers can be hashed as
// one stream.
uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Identifies a mesh by everything that shapes it: the cache version, the settings and the raw
// triangle data. The bytes are compared exactly, so a tiny move of one vertex, or the same
// triangles in another order, means a rebuild. The layers are left out because they only choose
// which triangles are collected, and those are hashed themselves.
uint64_t KeyOf(const std::vector<Vec3>& verts, const std::vector<uint32_t>& tris, const NavMeshBuildSettings& s) {
    uint64_t h = 14695981039346656037ull;
    h = Fnv(h, &kCacheVersion, sizeof kCacheVersion);
    // Copied to a plain array so that only these six values are hashed, without any padding or
    // other members of the struct. A new setting that affects the build must be added here.
    float f[6] = {s.agentRadius, s.agentHeight, s.agentMaxSlope, s.agentMaxClimb, s.cellSize, s.minRegionArea};
    h = Fnv(h, f, sizeof f);
    h = Fnv(h, verts.data(), verts.size() * sizeof(Vec3));
    h = Fnv(h, tris.data(), tris.size() * sizeof(uint32_t));
    return h;
}

// Owns Recast's intermediate results, so each early return in BuildTile frees whatever was made so
// far; members not reached yet are null, which the free functions accept.
struct RecastParts {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastParts() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Runs Recast and Detour's builder; the tile data (dtAlloc'ed) or null.
unsigned char* BuildTile(const std::vector<Vec3>& verts, const std::vector<uint32_t>& tris, const NavMeshBuildSettings& s, int& size) {
    size = 0;
    // Also protects the `verts[0]` access below.
    if (verts.empty() || tris.size() < 3) return nullptr;
    rcContext ctx(false);
    rcConfig cfg{};
    const float radius = std::max(s.agentRadius, 0.05f);
    // Without a cell size of its own the grid uses half the agent radius: a radius of 0.5 gives
    // cells of 0.25, and a `ch` of 0.05 after clamping 0.125. The lower bound on the radius keeps
    // this from becoming zero.
    cfg.cs = s.cellSize > 0 ? s.cellSize : radius / 2.0f;
    cfg.ch = std::clamp(cfg.cs * 0.5f, 0.02f, 0.05f);  // the mesh lies up to one cell height above the ground
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
    // Recast wants these in cells, and the rounding errs towards caution: height and radius go up,
    // climb goes down. With a `ch` of 0.05, a height of 1.62 becomes 33 cells and a climb of 0.42
    // becomes 8.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(radius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are turned into cell counts by dividing by the area of a cell: with cells of 0.25, a
    // minimum of 2 square units is 32 cells and the merge area of 20 is 320.
    cfg.minRegionArea = int(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = int(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const float* v = &verts[0].x;
    const int nv = int(verts.size());
    // Recast takes signed indices, and these are read in place without a copy.
    const int* t = reinterpret_cast<const int*>(tris.data());
    const int nt = int(tris.size() / 3);
    rcCalcBounds(v, nv, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastParts r;
    r.hf = rcAllocHeightfield();
    if (!r.hf || !rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
    // All triangles start as not walkable; the next call marks only those whose normal points up
    // within the slope limit. Winding therefore matters: a floor wound the other way faces down
    // and gives no mesh.
    std::vector<unsigned char> areas(size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, nv, t, nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, v, nv, t, areas.data(), nt, *r.hf, cfg.walkableClimb)) return nullptr;
    // The order matters. The first filter makes low obstacles walkable, such as kerbs within the
    // climb height; the next two take away ledges and places without headroom. Run last, it could
    // bring back spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
    r.chf = rcAllocCompactHeightfield();
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf)) return nullptr;
    // Pulls the walkable area back from walls and edges by the agent's radius, so paths can be
    // planned for the agent's centre as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return nullptr;
    // The region step below works from this distance field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *r.chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
    r.cset = rcAllocContourSet();
    if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) return nullptr;
    r.pmesh = rcAllocPolyMesh();
    if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return nullptr;
    r.dmesh = rcAllocPolyMeshDetail();
    if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh)) return nullptr;
    // No polygons means nothing walkable, which the caller sees as a failed build.
    if (r.pmesh->npolys == 0) return nullptr;
    // Polygons start without flags, and the query filter passes only those that share a flag with
    // it, so an unflagged polygon would be invisible to queries.
    for (int i = 0; i < r.pmesh->npolys; ++i)
        if (r.pmesh->areas[i] == RC_WALKABLE_AREA) r.pmesh->flags[i] = kWalkFlag;

    dtNavMeshCreateParams p{};
    p.verts = r.pmesh->verts;
    p.vertCount = r.pmesh->nverts;
    p.polys = r.pmesh->polys;
    p.polyAreas = r.pmesh->areas;
    p.polyFlags = r.pmesh->flags;
    p.polyCount = r.pmesh->npolys;
    p.nvp = r.pmesh->nvp;
    p.detailMeshes = r.dmesh->meshes;
    p.detailVerts = r.dmesh->verts;
    p.detailVertsCount = r.dmesh->nverts;
    p.detailTris = r.dmesh->tris;
    p.detailTriCount = r.dmesh->ntris;
    // Detour takes these in world units, unlike the cell counts Recast was given above.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = radius;
    p.walkableClimb = s.agentMaxClimb;
    std::memcpy(p.bmin, r.pmesh->bmin, sizeof p.bmin);
    std::memcpy(p.bmax, r.pmesh->bmax, sizeof p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    // The data is a new block that does not refer to the Recast meshes, so it stays valid when `r`
    // frees them on return.
    if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
    return data;
}

// The key is the file name, as 16 hex digits, so each combination of geometry and settings has its
// own file.
std::string CachePath(const std::string& dir, uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", (unsigned long long)key);
    return (std::filesystem::path(dir) / name).string();
}

// Reads a 20-byte header (magic, version, key, size) and then the tile data. Null stands for any
// miss: no file, another format, another key or a short file. The caller then tries the next
// source.
unsigned char* ReadCache(const std::string& path, uint64_t key, int& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    uint32_t magic = 0, version = 0;
    uint64_t stored = 0;
    int32_t n = 0;
    in.read(reinterpret_cast<char*>(&magic), 4).read(reinterpret_cast<char*>(&version), 4);
    in.read(reinterpret_cast<char*>(&stored), 8).read(reinterpret_cast<char*>(&n), 4);
    // Comparing the stored key matters most for the scene file, whose name does not change with
    // the geometry. The size is limited to 256 MiB before it is used for an allocation.
    if (!in || magic != kCacheMagic || version != kCacheVersion || stored != key || n <= 0 || n > (256 << 20)) return nullptr;
    // Allocated with dtAlloc because the mesh later frees it through Detour.
    auto* data = static_cast<unsigned char*>(dtAlloc(size_t(n), DT_ALLOC_PERM));
    in.read(reinterpret_cast<char*>(data), n);
    if (!in) {
        dtFree(data);
        return nullptr;
    }
    size = n;
    return data;
}

// Saves the tile for the next run, in the layout ReadCache expects. A failure is not reported: the
// mesh just built is used anyway and only the cache entry is missing.
void WriteCache(const std::string& dir, const std::string& path, uint64_t key, const unsigned char* data, int size) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return;
    // Write to a side file first so that a cut-off write never leaves a damaged cache entry.
    std::string tmp = path + ".part";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        int32_t n = size;
        out.write(reinterpret_cast<const char*>(&kCacheMagic), 4).write(reinterpret_cast<const char*>(&kCacheVersion), 4);
        out.write(reinterpret_cast<const char*>(&key), 8).write(reinterpret_cast<const char*>(&n), 4);
        out.write(reinterpret_cast<const char*>(data), size);
        if (!out) return;
    }
    std::filesystem::rename(tmp, path, ec);
}

// Squared distance from a point to a box, 0 inside it. For a box from 0 to 2 on each axis and the
// point (5, 1, -4) the axes give 3, 0 and 4, so the result is 25.
float BoxDistance2(const float* bmin, const float* bmax, const float* p) {
    float d = 0;
    for (int i = 0; i < 3; ++i) {
        float e = p[i] < bmin[i] ? bmin[i] - p[i] : p[i] > bmax[i] ? p[i] - bmax[i] : 0.0f;
        d += e * e;
    }
    return d;
}

}  // namespace

NavWorld::NavWorld() {
    filter_.setIncludeFlags(kWalkFlag);
    filter_.setExcludeFlags(0);
    // Room for the agents of a busy level, made once: agents switched on (an enemy entering its area)
    // then allocate nothing.
    constexpr int kAgentRoom = 32;
    spareSlots_.reserve(kAgentRoom);
    slots_.reserve(kAgentRoom);
    for (int i = 0; i < kAgentRoom; ++i) spareSlots_.push_back(std::make_unique<AgentSlot>());
}

// Agents may outlive the world, so those still holding a slot lose their pointer before the slots
// are destroyed.
NavWorld::~NavWorld() {
    for (auto& s : slots_)
        if (s->agent) s->agent->slot_ = nullptr;
    Clear();
}

// Frees the crowd and the query before the mesh they both point to. The slots stay with their
// agents and only lose their crowd index. A pending build is not touched.
void NavWorld::Clear() {
    for (auto& s : slots_) s->index = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    dtFreeNavMesh(nav_);
    nav_ = nullptr;
    island_.clear();
    islandPolys_.clear();
}

// Replaces the mesh, trying the scene's own file, then the cache directory, then a real build. The
// old mesh and any pending build are gone from the start, so after a failure there is no mesh at
// all.
bool NavWorld::Build(const std::vector<Vec3>& verts, const std::vector<uint32_t>& tris, const NavMeshBuildSettings& s, const Cache& cache) {
    pending_ = nullptr;
    Clear();
    fromCache_ = false;
    const uint64_t key = KeyOf(verts, tris, s);
    int size = 0;
    unsigned char* data = cache.sceneFile.empty() ? nullptr : ReadCache(cache.sceneFile, key, size);
    const std::string path = cache.dir.empty() ? std::string() : CachePath(cache.dir, key);
    if (!data && !path.empty()) data = ReadCache(path, key, size);
    if (data) {
        fromCache_ = true;
    } else {
        data = BuildTile(verts, tris, s, size);
        if (!data) return false;
        // Only the directory is written; the scene file is read but never made here.
        if (!path.empty()) WriteCache(cache.dir, path, key, data, size);
    }
    // The tile data belongs to the mesh from here on and must not be used or freed by this method.
    Adopt(data, size);
    return ready();
}

// Sets up everything that depends on the tile. It expects a cleared world, because ComputeIslands
// appends to the island lists.
void NavWorld::Adopt(unsigned char* data, int size) {
    nav_ = dtAllocNavMesh();
    if (!nav_ || dtStatusFailed(nav_->init(data, size, DT_TILE_FREE_DATA))) {
        if (nav_) dtFreeNavMesh(nav_);
        else dtFree(data);
        nav_ = nullptr;
        LogError("Navigation mesh data cannot be used");
        return;
    }
    query_ = dtAllocNavMeshQuery();
    // The node count limits how far one search can spread; a search that runs out gives a partial
    // result, which Path handles.
    query_->init(nav_, 4096);
    ComputeIslands();
    ResetCrowd();
}

// The new crowd has no agents, so indices from the old one mean nothing and all slots go back to
// -1. It takes up to 256 agents with a radius of at most 4.
void NavWorld::ResetCrowd() {
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    crowd_->init(256, 4.0f, nav_);
    for (auto& s : slots_) s->index = -1;
}

size_t NavWorld::polygonCount() const {
    if (!nav_) return 0;
    // The cast picks the const overload of getTile, the only one Detour makes public.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav_)->getTile(0);
    return tile && tile->header ? size_t(tile->header->polyCount) : 0;
}

// Gives the edges as pairs of points, two entries per line.
void NavWorld::Outline(std::vector<Vec3>& out) const {
    out.clear();
    if (!nav_) return;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav_)->getTile(0);
    if (!tile || !tile->header) return;
    auto vertex = [&](unsigned short i) { return Vec3(tile->verts[i * 3], tile->verts[i * 3 + 1], tile->verts[i * 3 + 2]); };
    for (int p = 0; p < tile->header->polyCount; ++p) {
        const dtPoly& poly = tile->polys[p];
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        for (int e = 0; e < poly.vertCount; ++e) {
            // Shared edges once: from the polygon with the lower index, or where there is no neighbour.
            const unsigned short link = poly.neis[e];
            // `neis` holds the neighbour's index plus one, with 0 for none. If polygons 2 and 5
            // share an edge, polygon 5 has 3 there and skips it, as 3 - 1 < 5; polygon 2 has 6 and
            // draws it.
            if (link != 0 && !(link & DT_EXT_LINK) && int(link - 1) < p) continue;
            out.push_back(vertex(poly.verts[e]));
            // The modulo closes the outline: in a polygon of four, edge 3 runs back to vertex 0.
            out.push_back(vertex(poly.verts[(e + 1) % poly.vertCount]));
        }
    }
}

// Flood-fills along polygon links, with a stack of its own instead of recursion. It must run after
// the mesh is initialised, since Detour makes the links when the tile is added.
void NavWorld::ComputeIslands() {
    const dtNavMesh* nav = nav_;
    const dtMeshTile* tile = nav->getTile(0);
    if (!tile || !tile->header) return;
    const int n = tile->header->polyCount;
    const dtPolyRef base = nav->getPolyRefBase(tile);
    // ~0u marks a polygon not visited yet; once the loop is done each one has an island.
    island_.assign(size_t(n), ~0u);
    std::vector<int> stack;
    for (int i = 0; i < n; ++i) {
        if (island_[size_t(i)] != ~0u) continue;
        // Taken before the new list is added, so the id is also that list's index in
        // `islandPolys_`.
        uint32_t id = uint32_t(islandPolys_.size());
        islandPolys_.emplace_back();
        island_[size_t(i)] = id;
        stack.push_back(i);
        while (!stack.empty()) {
            int pi = stack.back();
            stack.pop_back();
            const dtPoly& poly = tile->polys[pi];
            PolyBox box;
            // The base carries the tile's part of the reference; the polygon index fills the low
            // bits.
            box.ref = base | dtPolyRef(pi);
            // Starts inside out so that the first vertex sets both ends. The upper end needs the
            // negated maximum, as min() of a float is the smallest positive value.
            for (int k = 0; k < 3; ++k) {
                box.bmin[k] = std::numeric_limits<float>::max();
                box.bmax[k] = -std::numeric_limits<float>::max();
            }
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* p = &tile->verts[poly.verts[v] * 3];
                for (int k = 0; k < 3; ++k) {
                    box.bmin[k] = std::min(box.bmin[k], p[k]);
                    box.bmax[k] = std::max(box.bmax[k], p[k]);
                }
            }
            islandPolys_[id].push_back(box);
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                dtPolyRef nb = tile->links[l].ref;
                if (!nb) continue;
                unsigned int salt, it, ip;
                nav->decodePolyId(nb, salt, it, ip);
                // Marking on push, not on pop, puts each polygon on the stack only once. The tile
                // index is ignored because there is just one tile.
                if (ip < island_.size() && island_[ip] == ~0u) {
                    island_[ip] = id;
                    stack.push_back(int(ip));
                }
            }
        }
    }
}

// ~0u stands for no island: no mesh, a null reference or an index out of range.
uint32_t NavWorld::IslandOf(dtPolyRef ref) const {
    if (!nav_ || !ref) return ~0u;
    unsigned int salt, it, ip;
    nav_->decodePolyId(ref, salt, it, ip);
    return ip < island_.size() ? island_[ip] : ~0u;
}

// Null references are ruled out first, since two of them would both give ~0u and look connected.
bool NavWorld::Connected(dtPolyRef a, dtPolyRef b) const { return a && b && IslandOf(a) == IslandOf(b); }

// Snaps a point to the mesh. `ref` is 0 whenever this fails; `point` should be read only on
// success.
bool NavWorld::Nearest(const Vec3& p, float reach, dtPolyRef& ref, Vec3& point) const {
    ref = 0;
    if (!query_) return false;
    // The vertical reach is never below 2, so a point somewhat above or below the ground still
    // finds it.
    float ext[3] = {reach, std::max(reach, 2.0f), reach};
    float out[3];
    // Detour can report success without finding a polygon, so the reference is checked too.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, ext, &filter_, &ref, out)) || !ref) return false;
    point = Vec3(out[0], out[1], out[2]);
    // A large polygon can touch the search box while its nearest point is far outside. The limit
    // is just over the distance to the box's corner: for a reach of 2 the corner is about 3.46
    // away and the limit is 3.5.
    if (glm::length(point - p) > std::max(reach, 2.0f) * 1.75f) {
        ref = 0;
        return false;
    }
    return true;
}

bool NavWorld::Reachable(dtPolyRef start, dtPolyRef goal, const Vec3& goalPoint, dtPolyRef& ref, Vec3& point) const {
    uint32_t island = IslandOf(start);
    // Has to come before the lookup below, where ~0u would be far out of range.
    if (island == ~0u) return false;
    if (IslandOf(goal) == island) {
        ref = goal;
        point = goalPoint;
        return true;
    }
    // The start island's point nearest to the goal: polygons by box distance, exact test while a box
    // could still hold something nearer.
    const auto& polys = islandPolys_[island];
    std::vector<std::pair<float, size_t>> order;
    order.reserve(polys.size());
    for (size_t i = 0; i < polys.size(); ++i) order.emplace_back(BoxDistance2(polys[i].bmin, polys[i].bmax, &goalPoint.x), i);
    std::sort(order.begin(), order.end());
    float best = std::numeric_limits<float>::max();
    for (auto [boxD, i] : order) {
        // The boxes come in rising distance, so no later one can do better. With squared distances
        // 1, 4 and 9, if the first polygon's real distance is 3, the search stops at the second.
        if (boxD >= best) break;
        float c[3];
        bool over = false;
        if (dtStatusFailed(query_->closestPointOnPoly(polys[i].ref, &goalPoint.x, c, &over))) continue;
        Vec3 q(c[0], c[1], c[2]);
        float d = glm::dot(q - goalPoint, q - goalPoint);
        if (d < best) {
            best = d;
            ref = polys[i].ref;
            point = q;
        }
    }
    // False only when no polygon of the island gave a point.
    return best < std::numeric_limits<float>::max();
}

// Snaps both ends to the mesh, picks a target the start can reach, finds the chain of polygons and
// pulls it straight into corners. The corners therefore begin at the snapped start, not at `from`.
// An invalid path leaves them empty.
NavMeshPathStatus NavWorld::Path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    dtPolyRef sRef, gRef, tRef;
    Vec3 s, g, t;
    if (!Nearest(from, 2.0f, sRef, s) || !Nearest(to, 2.0f, gRef, g)) return NavMeshPathStatus::PathInvalid;
    if (!Reachable(sRef, gRef, g, tRef, t)) return NavMeshPathStatus::PathInvalid;
    // Another polygon than the goal's means Reachable had to settle for a substitute, so even a
    // full path to it counts as partial.
    const bool partialGoal = tRef != gRef;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus st = query_->findPath(sRef, tRef, &s.x, &t.x, &filter_, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return NavMeshPathStatus::PathInvalid;
    Vec3 end = t;
    if (polys[npolys - 1] != tRef) {
        // Cut short (out of search nodes): end at the point of the last polygon nearest to the target.
        float c[3];
        query_->closestPointOnPoly(polys[npolys - 1], &t.x, c, nullptr);
        end = Vec3(c[0], c[1], c[2]);
    }
    float pts[kMaxCorners * 3];
    int n = 0;
    query_->findStraightPath(&s.x, &end.x, polys, npolys, pts, nullptr, nullptr, &n, kMaxCorners);
    for (int i = 0; i < n; ++i) corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    // Partial for any of three reasons: the goal was on another island, the polygon chain stopped
    // early, or Detour itself said so.
    return partialGoal || polys[npolys - 1] != tRef || dtStatusDetail(st, DT_PARTIAL_RESULT) ? NavMeshPathStatus::PathPartial
                                                                                             : NavMeshPathStatus::PathComplete;
}

}  // namespace engine::nav_detail
