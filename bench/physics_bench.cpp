// Physics queries on a level-sized ground mesh.
//   BM_RayCastLevel     1,000 ray casts into an 80,000-triangle terrain (through the engine's query)
//   BM_BruteForce100    baseline: the same 1,000 rays, each tested against all 100 triangles of a small
//                       mesh by brute force; the ratio is reported as ratio_level_vs_brute100
//   BM_RayCast          one ground-probe ray cast on the terrain
//   BM_ControllerMove   one walking move of the character controller on the terrain
//   BM_ControllerMoveVsRayCast  the goal: a move against a ground probe, timed alternately in the same
//                       run (bench/ratio.h), at most 10 rays
//   BM_StandingWorld    ratio: whole frames (one fixed step each) of a walking controller among 500 static
//                       boxes over the same frames with the boxes switched off (goal <= 2): colliders
//                       that stand still cost nothing per step; what is left is the controller's
//                       sweeps and contact test in a fuller broadphase
//   BM_CompoundTriggerSteps  allocs_per_step (goal 0): steady fixed steps of bodies made of two boxes
//                       resting in and beside trigger zones, a kinematic body's trigger over them and a
//                       controller in a zone; every heap allocation counts, Bullet's included
//   BM_CompoundQuerySteps  allocs_per_step (goal 0): steady frames of a controller moving on a kinematic
//                       platform of two boxes that goes up and down into it, beside a kinematic cart of a
//                       box and a sphere, with a sphere overlap, a sphere check and a circle overlap
//                       around the cart each frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cmath>
#include <random>

#include "bench/ratio.h"
// This thread's heap allocations: every malloc and calloc, which operator new and Bullet's allocator end in.
#include "tests/engine/physics/allocation_count.h"

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "bench/ratio.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

constexpr int kRays = 1000;
constexpr float kSize = 200;  // the terrain is kSize × kSize units
constexpr int kCells = 200;   // quads per side

float Height(float x, float z) { return 1.5f * std::sin(x * 0.11f) * std::cos(z * 0.07f) + 0.6f * std::sin(x * 0.37f + z * 0.23f); }

std::shared_ptr<CollisionMesh> Terrain(int cells, float size) {
    auto m = std::make_shared<CollisionMesh>();
    const int n = cells + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float x = -size / 2 + size * float(i) / float(cells), z = -size / 2 + size * float(j) / float(cells);
            m->vertices.emplace_back(x, Height(x, z), z);
            m->uv.emplace_back(float(i) / float(cells), float(j) / float(cells));
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            uint32_t a = uint32_t(j * n + i), b = a + 1, c = a + uint32_t(n), d = c + 1;
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

struct Ray {
    Vec3 origin, dir;
    float length;
};

// Half ground probes straight down, half long slanting rays across the ground.
std::vector<Ray> Rays(float size) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-size * 0.45f, size * 0.45f), a(0, 2 * kPi);
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        Vec3 o(u(rng), 4.0f, u(rng));
        if (i % 2 == 0) {
            rays.push_back({o, Vec3(0, -1, 0), 8.0f});
        } else {
            float t = a(rng);
            rays.push_back({o + Vec3(0, 2, 0), glm::normalize(Vec3(std::cos(t), -0.15f, std::sin(t))), 60.0f});
        }
    }
    return rays;
}

struct Level {
    Engine engine;
    Level() {
        PhysicsModule::Of(engine);
        GameObject* ground = CreateGameObject("Ground");
        ground->SetActive(false);
        ground->AddComponent<MeshCollider>()->mesh = Terrain(kCells, kSize);
        ground->SetActive(true);
        engine.Frame(1.0 / 60);
    }
};

float RayTriangle(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c);
double BruteForcePass(const std::vector<Vec3>& tris, const std::vector<Ray>& rays);
std::vector<Vec3> SmallMesh();

void BM_RayCastLevel(benchmark::State& state) {
    Level level;
    auto rays = Rays(kSize);
    int hits = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RaycastHit hit;
        for (const Ray& r : rays) hits += Physics::Raycast(r.origin, r.dir, hit, r.length);
        benchmark::DoNotOptimize(hit);
    }
    double perPass = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / double(state.iterations());
    // The baseline in the same run: the brute-force pass of BM_BruteForce100, timed here too.
    auto small = SmallMesh();
    auto smallRays = Rays(10.0f);
    double brute = 1e30;
    for (int k = 0; k < 20; ++k) brute = std::min(brute, BruteForcePass(small, smallRays));
    state.counters["hit_fraction"] = double(hits) / double(state.iterations() * kRays);
    state.counters["ns_per_ray"] = perPass * 1e9 / kRays;
    state.counters["ratio_level_vs_brute100"] = perPass / brute;
    state.SetItemsProcessed(state.iterations() * kRays);
}

// Möller–Trumbore ray-triangle intersection; the distance along the ray or -1.
float RayTriangle(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
    float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-8f) return -1;
    float inv = 1 / det;
    Vec3 s = o - a;
    float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) return -1;
    Vec3 q = glm::cross(s, e1);
    float v = glm::dot(d, q) * inv;
    if (v < 0 || u + v > 1) return -1;
    float t = glm::dot(e2, q) * inv;
    return t >= 0 ? t : -1;
}

// A 100-triangle mesh: two 5 × 5 quad grids, 0.5 apart.
std::vector<Vec3> SmallMesh() {
    auto mesh = Terrain(5, 10.0f);
    auto more = Terrain(5, 10.0f);
    for (Vec3& v : more->vertices) v.y += 0.5f;
    std::vector<Vec3> tris;
    for (auto* m : {mesh.get(), more.get()})
        for (uint32_t i : m->indices) tris.push_back(m->vertices[i]);
    return tris;
}

// Every ray against every triangle, keeping the nearest hit; seconds taken.
double BruteForcePass(const std::vector<Vec3>& tris, const std::vector<Ray>& rays) {
    auto t0 = std::chrono::steady_clock::now();
    for (const Ray& r : rays) {
        float best = r.length;
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            float d = RayTriangle(r.origin, r.dir, tris[t], tris[t + 1], tris[t + 2]);
            if (d >= 0 && d < best) best = d;
        }
        benchmark::DoNotOptimize(best);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BruteForce100(benchmark::State& state) {
    auto tris = SmallMesh();
    auto rays = Rays(10.0f);
    for (auto _ : state) benchmark::DoNotOptimize(BruteForcePass(tris, rays));
    state.counters["triangles"] = double(tris.size() / 3);
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_RayCast(benchmark::State& state) {
    Level level;
    auto rays = Rays(kSize);
    size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[(i += 2) % rays.size()];  // the ground probes
        benchmark::DoNotOptimize(Physics::Raycast(r.origin, r.dir, hit, 1.5f + 4.0f));
    }
}

// A character walking on the terrain: one frame's move at 6 units per second with the downward push,
// turning slowly.
struct Walker {
    GameObject* go;
    CharacterController* cc;
    float angle = 0;
    Walker() {
        go = CreateGameObject("Walker");
        go->SetActive(false);
        go->transform().SetPosition({0, Height(0, 0) + 1.2f, 0});
        cc = go->AddComponent<CharacterController>();
        go->SetActive(true);
        for (int i = 0; i < 10; ++i) cc->Move({0, -0.1f, 0});
    }
    void Step() {
        angle += 0.002f;
        Vec3 v(std::cos(angle) * 6, -4.5f, std::sin(angle) * 6);
        benchmark::DoNotOptimize(cc->Move(v / 60.0f));
        Vec3 p = go->transform().position();
        if (std::fabs(p.x) > kSize * 0.4f || std::fabs(p.z) > kSize * 0.4f) go->transform().SetPosition({0, Height(0, 0) + 1.2f, 0});
    }
};

void BM_ControllerMove(benchmark::State& state) {
    Level level;
    Walker walker;
    for (auto _ : state) walker.Step();
    state.counters["grounded"] = walker.cc->isGrounded();
}

void BM_ControllerMoveVsRayCast(benchmark::State& state) {
    Level level;
    Walker walker;
    auto rays = Rays(kSize);
    size_t i = 0;
    RaycastHit hit;
    auto probe = [&] {
        const Ray& r = rays[(i += 2) % rays.size()];
        benchmark::DoNotOptimize(Physics::Raycast(r.origin, r.dir, hit, 1.5f + 4.0f));
    };
    // Batches of 64: long enough for each side to run with its own data in cache.
    bench::Ratio(state, probe, [&] { walker.Step(); }, 10.0, 64);
    state.counters["grounded"] = walker.cc->isGrounded();
}

// Walks the controller round a circle on the ground, as the player's movement does in its update.
class CircleWalk : public Behaviour {
public:
    CharacterController* cc = nullptr;
    float angle = 0;
    void Update() override {
        angle += 0.02f;
        Vec3 v(std::cos(angle) * 6, -4.5f, std::sin(angle) * 6);
        cc->Move(v * Time::DeltaTime());
    }
};

void BM_StandingWorld(benchmark::State& st) {
    constexpr double kFrame = 0.02;  // one fixed step per frame
    Engine engine;
    PhysicsModule::Of(engine);
    GameObject* ground = CreateGameObject("Ground");
    ground->SetActive(false);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {300, 1, 300};
    ground->SetActive(true);
    GameObject* walker = CreateGameObject("Walker");
    walker->SetActive(false);
    walker->transform().SetPosition({0, 1.1f, 0});
    auto* walk = walker->AddComponent<CircleWalk>();
    walk->cc = walker->AddComponent<CharacterController>();
    walker->SetActive(true);
    // 500 boxes of a level standing around the walker's circle, clear of its way.
    GameObject* boxes = CreateGameObject("Boxes");
    boxes->SetActive(false);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> size(0.5f, 3.0f);
    int made = 0;
    for (int j = -12; j <= 12 && made < 500; ++j)
        for (int i = -12; i <= 12 && made < 500; ++i) {
            if (std::abs(i) < 3 && std::abs(j) < 3) continue;
            GameObject* box = CreateGameObject("Box", &boxes->transform());
            box->transform().SetPosition({float(i) * 6, 1, float(j) * 6});
            box->AddComponent<BoxCollider>()->size = {size(rng), size(rng), size(rng)};
            ++made;
        }
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    };
    boxes->SetActive(true);
    frames(20);
    bench::RatioSwitched(
        st, [&] { boxes->SetActive(false), frames(8); }, [&] { frames(1); }, [&] { boxes->SetActive(true), frames(8); }, [&] { frames(1); },
        2.0, 64);
    st.counters["boxes"] = made;
    st.counters["grounded"] = walk->cc->isGrounded();
}

// An object set up while inactive, so that its colliders join the world once, complete.
template <class Setup>
GameObject* MakeObject(const char* name, const Vec3& at, Setup&& setup) {
    GameObject* go = CreateGameObject(name);
    go->SetActive(false);
    go->transform().SetPosition(at);
    setup(*go);
    go->SetActive(true);
    return go;
}

void BM_CompoundTriggerSteps(benchmark::State& st) {
    constexpr double kFrame = 0.02;  // one fixed step per frame
    Engine engine;
    PhysicsModule::Of(engine);
    auto box = [](GameObject& go, const Vec3& size, bool trigger) {
        auto* b = go.AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
    };
    MakeObject("Ground", {0, -0.5f, 0}, [&](GameObject& go) { box(go, {80, 1, 80}, false); });
    int crates = 0;
    for (int i = 0; i < 4; ++i) {
        const float x = float(i) * 8 - 12;
        MakeObject("Zone", {x, 2, 0}, [&](GameObject& go) { box(go, {4, 4, 4}, true); });
        for (float z : {0.0f, 3.5f}) {  // one inside the zone, one beside it
            MakeObject("Crate", {x - 0.5f, 0.5f, z}, [&](GameObject& go) {
                box(go, {1, 1, 1}, false);
                GameObject* part = CreateGameObject("Part", &go.transform());
                part->transform().SetLocalPosition({1, 0, 0});
                box(*part, {1, 1, 1}, false);
                go.AddComponent<Rigidbody>();
            });
            ++crates;
        }
    }
    MakeObject("Carrier", {0, 3, 2}, [&](GameObject& go) {
        go.AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* hold = CreateGameObject("Hold", &go.transform());
        hold->transform().SetLocalPosition({0, -2.5f, 0});
        box(*hold, {30, 1, 6}, true);
    });
    MakeObject("Walker", {-12, 1.1f, -1}, [&](GameObject& go) { go.AddComponent<CharacterController>(); });
    for (int i = 0; i < 100; ++i) engine.Frame(kFrame);  // the crates settle, every pair is made
    const long long before = test::HeapAllocations();
    long long steps = 0;
    for (auto _ : st) {
        engine.Frame(kFrame);
        ++steps;
    }
    st.counters["allocs_per_step"] = double(test::HeapAllocations() - before) / double(steps > 0 ? steps : 1);
    st.counters["allocs_per_step_goal"] = 0;
    st.counters["crates"] = crates;
}

void BM_CompoundQuerySteps(benchmark::State& st) {
    constexpr double kFrame = 0.02;
    Engine engine;
    PhysicsModule::Of(engine);
    auto box = [](GameObject& go, const Vec3& size) { go.AddComponent<BoxCollider>()->size = size; };
    MakeObject("Ground", {0, -0.5f, 0}, [&](GameObject& go) { box(go, {40, 1, 40}); });
    const Vec3 home(0, 0.25f, 0);
    GameObject* platform = MakeObject("Platform", home, [&](GameObject& go) {
        box(go, {2, 0.5f, 3});
        GameObject* part = CreateGameObject("Part", &go.transform());
        part->transform().SetLocalPosition({2, 0, 0});
        box(*part, {2, 0.5f, 3});
        go.AddComponent<Rigidbody>()->isKinematic = true;
    });
    MakeObject("Cart", {3.5f, 0.75f, 0}, [&](GameObject& go) {
        box(go, {1.5f, 1.5f, 1.5f});
        auto* s = go.AddComponent<SphereCollider>();
        s->radius = 0.6f;
        s->center = {0, 1.2f, 0};
        go.AddComponent<Rigidbody>()->isKinematic = true;
    });
    CharacterController* cc = nullptr;
    MakeObject("Walker", {1.2f, 1.6f, 0}, [&](GameObject& go) { cc = go.AddComponent<CharacterController>(); });
    Ref<Collider> found[4];
    int frame = 0, touching = 0;
    auto once = [&] {
        const float way = (frame / 10) % 2 ? -1.0f : 1.0f;
        const float along = float(frame % 10 + 1);
        ++frame;
        platform->GetComponent<Rigidbody>()->MovePosition(home + Vec3(0, 0.02f, 0) * (way > 0 ? along : 10 - along));
        engine.Frame(kFrame);
        cc->Move(Vec3(way * 0.3f, -4, 0) * float(kFrame));
        touching = Physics::OverlapSphereNonAlloc({3.5f, 1.5f, 0.5f}, 1.0f, found);
        touching += Physics::CheckSphere({2.1f, 0.25f, 0}, 0.3f);
        touching += Physics2D::OverlapCircleNonAlloc({3.8f, 1.0f}, 0.9f, found);
    };
    for (int i = 0; i < 40; ++i) once();  // every pair is made
    const long long before = test::HeapAllocations();
    long long steps = 0;
    for (auto _ : st) {
        once();
        ++steps;
    }
    st.counters["allocs_per_step"] = double(test::HeapAllocations() - before) / double(steps > 0 ? steps : 1);
    st.counters["allocs_per_step_goal"] = 0;
    st.counters["found"] = touching;
    st.counters["grounded"] = cc->isGrounded();
}

}  // namespace

BENCHMARK(BM_CompoundTriggerSteps)->Iterations(500);
BENCHMARK(BM_CompoundQuerySteps)->Iterations(500);
BENCHMARK(BM_StandingWorld)->UseManualTime();
BENCHMARK(BM_RayCastLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForce100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RayCast)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ControllerMoveVsRayCast)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
