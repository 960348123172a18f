// The navigation module and the NavMesh facade.
#include "engine/nav/nav_module.h"

#include <chrono>
#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "src/nav/nav_world.h"

namespace engine {

using nav_detail::CurrentNav;

namespace {

// Fills in the two places a built mesh may be stored, leaving a part empty when it does not apply,
// which turns that cache off. With no data directory there is no `dir`. A scene called "town" gets
// scenes/town.navmesh, but only if scenes/town.json exists, so scenes made in code and the empty
// name passed by BuildFromTriangles have no scene file.
nav_detail::NavWorld::Cache CacheFor(const std::string& sceneName) {
    nav_detail::NavWorld::Cache c;
    const std::string& data = Engine::Current().config().dataDir;
    if (!data.empty()) c.dir = (std::filesystem::path(data) / "navmesh").string();
    std::error_code ec;
    // The overload taking an error code does not throw; a failed check counts as no scene file.
    if (!sceneName.empty() && std::filesystem::exists(assets::FullPath("scenes/" + sceneName + ".json"), ec))
        c.sceneFile = assets::FullPath("scenes/" + sceneName + ".navmesh");
    return c;
}

// Gathers the static triangles, then lets NavWorld load or build the mesh at once. Both the
// pending build set on scene load and NavMesh::Build end up here.
bool BuildFromScenes(const NavMeshBuildSettings& s, const std::string& sceneName) {
    std::vector<Vec3> verts;
    std::vector<uint32_t> tris;
    nav_detail::CollectStaticGeometry(s.layers, verts, tris);
    auto& nav = CurrentNav();
    // With nothing to build from, the old mesh is dropped too, so queries never answer for
    // geometry that is gone.
    if (tris.empty()) {
        nav.Clear();
        return false;
    }
    auto t0 = std::chrono::steady_clock::now();
    bool ok = nav.Build(verts, tris, s, CacheFor(sceneName));
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ok)
        Log(Str("Navigation mesh: ", nav.polygonCount(), " polygons from ", tris.size() / 3, " triangles (",
                nav.lastBuildFromCache() ? "cached, " : "built, ", int(ms), " ms)"));
    return ok;
}

// Without a NavMeshSurface in the scene the default settings apply.
NavMeshBuildSettings SceneSettings() {
    auto* surface = FindObjectOfType<NavMeshSurface>(true);
    return surface ? surface->settings() : NavMeshBuildSettings{};
}

}  // namespace

NavModule::NavModule(Engine&) : world_(std::make_unique<nav_detail::NavWorld>()) {
    loadedToken_ = SceneManager::sceneLoaded().Subscribe([this](Scene& scene, LoadSceneMode) {
        std::string name = scene.name();
        // Only the name is captured, as a copy, so the build does not depend on the Scene object.
        // SceneSettings runs when the build does, not when it is queued, and so sees the surface
        // as it is then.
        world_->SetPendingBuild([name] { BuildFromScenes(SceneSettings(), name); });
        // Scenes that navigate build now, while loading; others when the mesh is first used.
        if (FindObjectOfType<NavMeshAgent>(true) || FindObjectOfType<NavMeshSurface>(true)) world_->EnsureBuilt();
    });
}

// The scene loader goes before the modules when the engine ends, taking the subscription with it.
NavModule::~NavModule() = default;

void NavModule::AfterUpdate(const FrameTime& frame) { world_->Update(frame.deltaTime); }

void NavModule::OnSceneUnloading(Scene&) {
    // The mesh was made of the geometry now going away; the next scene brings its own.
    world_->SetPendingBuild(nullptr);
    // NavWorld::Clear keeps a pending build, which is why that is dropped separately above.
    world_->Clear();
}

NavModule& NavModule::Of(Engine& engine) {
    if (auto* m = engine.Get<NavModule>()) return *m;
    return *engine.AddModule(std::make_unique<NavModule>(engine));
}

// Copies the component's fields one by one. A new setting needs a line here to reach the build and
// one in Describe to be a described field.
NavMeshBuildSettings NavMeshSurface::settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxSlope = agentMaxSlope;
    s.agentMaxClimb = agentMaxClimb;
    s.cellSize = cellSize;
    s.minRegionArea = minRegionArea;
    s.layers = layers;
    return s;
}

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
    ENGINE_FIELD(t, agentRadius);
    ENGINE_FIELD(t, agentHeight);
    ENGINE_FIELD(t, agentMaxSlope);
    ENGINE_FIELD(t, agentMaxClimb);
    ENGINE_FIELD(t, cellSize);
    ENGINE_FIELD(t, minRegionArea);
    ENGINE_FIELD(t, layers);
}

// Sums the straight pieces between corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7. Starting at
// 1 makes an empty path or a single corner come out as 0.
float NavMeshPath::length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

bool NavMesh::Build(const NavMeshBuildSettings& settings) { return BuildFromScenes(settings, SceneManager::GetActiveScene().name()); }

// Builds from the caller's own triangles. The indices are checked before anything else, so a bad
// one leaves the current mesh and any pending build as they were.
bool NavMesh::BuildFromTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices, const NavMeshBuildSettings& s) {
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            LogError("Navigation mesh build: a triangle names a vertex that does not exist");
            return false;
        }
    std::vector<Vec3> v(vertices.begin(), vertices.end());
    // Indices left over after the last whole triangle are dropped: of 8, the first 6 are used.
    std::vector<uint32_t> t(indices.begin(), indices.begin() + (indices.size() / 3) * 3);
    return CurrentNav().Build(v, t, s, CacheFor(""));
}

// The pending build has to go as well, or the next query would bring a mesh back through
// EnsureBuilt.
void NavMesh::Clear() {
    CurrentNav().SetPendingBuild(nullptr);
    CurrentNav().Clear();
}

namespace {
// Queries fetch the world through here, so the first one after a scene load may pay for the whole
// build.
nav_detail::NavWorld& Built() {
    auto& nav = CurrentNav();
    nav.EnsureBuilt();
    return nav;
}
}  // namespace

bool NavMesh::hasData() { return Built().ready(); }
size_t NavMesh::polygonCount() { return Built().polygonCount(); }

// True for a partial path as well; callers that need to arrive at the target must look at
// `path.status`.
bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path) {
    path.status = Built().Path(source, target, path.corners);
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    dtPolyRef ref;
    Vec3 p;
    // Nearest looks at least 2 units up and down and accepts points beyond the reach, so the
    // distance is tested again. With maxDistance 0.5, a point 1.2 below the source passes Nearest
    // and is refused here.
    if (!Built().Nearest(source, maxDistance, ref, p) || glm::length(p - source) > maxDistance) return false;
    hit.position = p;
    hit.distance = glm::length(p - source);
    hit.hit = true;
    return true;
}

// Never builds a pending mesh: drawing it must not change what the scene does.
void NavMesh::Outline(std::vector<Vec3>& out) { CurrentNav().Outline(out); }

bool NavMesh::Connected(const Vec3& a, const Vec3& b) {
    auto& nav = Built();
    dtPolyRef ra, rb;
    Vec3 pa, pb;
    // Both points must lie near the mesh before their islands are compared; the && order also
    // ensures that `ra` and `rb` are filled before they are used.
    return nav.Nearest(a, 2.0f, ra, pa) && nav.Nearest(b, 2.0f, rb, pb) && nav.Connected(ra, rb);
}

}  // namespace engine
