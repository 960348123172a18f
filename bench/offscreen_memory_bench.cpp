// Memory of a long headless run drawn offscreen: 20,000 frames of the home scene (nothing is ever
// presented), measured as the growth of the process's resident size after the first hundred frames.
// Goal: within a few megabytes. The heap allocations per frame are printed too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"
#include "bench/game_boot.h"

namespace {

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_HomeSceneOffscreenMemory(benchmark::State& state) {
    bench::GameBoot game;
    if (!game.ok()) {
        state.SkipWithError("the game did not reach the home scene offscreen");
        return;
    }
    constexpr int kFrames = 20000;
    double before = 0, after = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) game.Frame();
        before = ResidentMegabytes();
        const long long allocations = bench::g_allocations.load();
        for (int i = 0; i < kFrames; ++i) game.Frame();
        after = ResidentMegabytes();
        state.counters["allocs_per_frame"] = double(bench::g_allocations.load() - allocations) / kFrames;
    }
    state.counters["resident_mb"] = after;
    state.counters["growth_mb"] = after - before;
    state.counters["growth_mb_goal"] = 4;
}
BENCHMARK(BM_HomeSceneOffscreenMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
