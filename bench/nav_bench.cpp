// Navigation queries on a level-sized mesh: 1,000 paths between random points, 10 % of them towards a
// goal on an island that cannot be reached. Reports the median query time and, as ratios to it, the
// 99th percentile (goal ≤ 20) and the slowest unreachable goal (goal ≤ 50).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_module.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

// Lays out a level of boxes, builds the mesh from it once, and draws the list of start and goal
// pairs before any query is timed. Each pass then runs the same list and times every path call by
// itself, because percentiles need single samples. Samples are cleared at the start of a pass, so
// the query times reported describe the last pass, while path outcomes are summed over all passes.
constexpr int kQueries = 1000;

// The object stays inactive until position and size are set, so the collider first becomes active
// with its final shape.
void Box(const std::string& name, const Vec3& at, const Vec3& size) {
    GameObject* go = CreateGameObject(name);
    go->SetActive(false);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->size = size;
    go->SetActive(true);
}

// A 200 × 200 floor with a grid of pillars and long walls with gaps, and a 20 × 20 island apart.
void BuildLevel() {
    Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    for (int i = -9; i <= 9; ++i)
        for (int j = -9; j <= 9; ++j)
            if ((i + j) % 3 != 0) Box("Pillar", {float(i) * 10 + 3, 1.5f, float(j) * 10 - 2}, {2, 3, 2});
    for (int k = -3; k <= 3; ++k) {
        // Walls across x with a gap at alternating ends.
        float z = float(k) * 25 + 5;
        // Only the sign of gapX counts: it shifts a 170-long wall towards the other side. For k =
        // 0 the wall runs from x = -95 to 75 and leaves 75 to 100 open; for k = 1 it runs from -75
        // to 95 and the wide opening is on the left.
        float gapX = k % 2 == 0 ? 80.0f : -80.0f;
        Box("WallA", {(gapX > 0 ? -10.0f : 10.0f), 1.5f, z}, {170, 3, 1});
    }
    // Covers x from 240 to 260 while the floor ends at 100, so nothing joins the two.
    Box("Island", {250, -0.5f, 0}, {20, 1, 20});
}

void BM_PathQueries(benchmark::State& state) {
    Engine engine;
    PhysicsModule::Of(engine);
    NavModule::Of(engine);
    BuildLevel();
    auto t0 = std::chrono::steady_clock::now();
    if (!NavMesh::Build()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> main(-95, 95), islandX(243, 257), islandZ(-7, 7);
    struct Query {
        Vec3 from, to;
        bool reachable;
    };
    std::vector<Query> queries;
    auto onMesh = [&](float x, float z, Vec3& out) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition({x, 0, z}, hit, 1.0f)) return false;
        out = hit.position;
        return true;
    };
    // The kind of query follows from how many are already accepted, so a rejected point is retried
    // for the same slot and exactly slots 9, 19 and so on up to 999 aim at the island.
    while (queries.size() < kQueries) {
        Query q;
        q.reachable = queries.size() % 10 != 9;
        if (!onMesh(main(rng), main(rng), q.from)) continue;
        bool ok = q.reachable ? onMesh(main(rng), main(rng), q.to) : onMesh(islandX(rng), islandZ(rng), q.to);
        if (ok) queries.push_back(q);
    }

    std::vector<double> reachable, unreachable, all;
    NavMeshPath path;
    int partial = 0, complete = 0;
    for (auto _ : state) {
        reachable.clear();
        unreachable.clear();
        all.clear();
        for (const Query& q : queries) {
            auto a = std::chrono::steady_clock::now();
            NavMesh::CalculatePath(q.from, q.to, path);
            double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count();
            (q.reachable ? reachable : unreachable).push_back(us);
            all.push_back(us);
            partial += path.status == NavMeshPathStatus::PathPartial;
            complete += path.status == NavMeshPathStatus::PathComplete;
        }
    }
    std::sort(all.begin(), all.end());
    std::sort(unreachable.begin(), unreachable.end());
    const double median = all[all.size() / 2];
    // Index 990 of 1,000 sorted samples. The island queries are in this list too, so they can set
    // the 99th percentile.
    const double p99 = all[size_t(double(all.size()) * 0.99)];
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["unreachable_max_us"] = unreachable.back();
    state.counters["ratio_p99_vs_median"] = p99 / median;
    state.counters["ratio_unreachable_vs_median"] = unreachable.back() / median;
    state.counters["polygons"] = double(NavMesh::polygonCount());
    state.counters["build_ms"] = buildMs;
    state.counters["partial_share"] = double(partial) / double(partial + complete);
    state.SetItemsProcessed(state.iterations() * kQueries);
}

}  // namespace

BENCHMARK(BM_PathQueries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
