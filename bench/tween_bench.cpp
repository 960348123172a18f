// Tween pass cost: N running tweens against the same easing written straight into N values, both inside
// whole engine frames, and the heap allocations per frame once running (the goal is none).
#include <benchmark/benchmark.h>

#include <vector>

#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"
#include "engine/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_module.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The baseline: what a hand-written blend of the same values costs.
struct Direct {
    float* value;
    float start, end, duration;
    double elapsed;
};

void BM_DirectBlend(benchmark::State& state) {
    engine::Engine engine;
    std::vector<float> values(size_t(state.range(0)), 0.0f);
    std::vector<Direct> blends;
    for (size_t i = 0; i < values.size(); ++i) blends.push_back({&values[i], 0.0f, 1.0f, 2.0f + float(i % 7), 0.0});
    for (auto _ : state) {
        engine.Frame(kFrame);
        for (auto& b : blends) {
            b.elapsed += kFrame;
            double t = b.elapsed - b.duration * double(int(b.elapsed / b.duration));
            *b.value = b.start + (b.end - b.start) * engine::tween::Evaluate(engine::tween::Ease::OutQuad, float(t / b.duration));
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TweenPass(benchmark::State& state) {
    engine::Engine engine;
    engine::tween::Setup();
    std::vector<float> values(size_t(state.range(0)), 0.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        engine::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f + float(i % 7)).SetLoops(-1);
    }
    engine.Frame(kFrame);  // every tween started
    engine.Frame(kFrame);
    bench::CountAllocationsPerFrame(state, [&] {
        engine.Frame(kFrame);
        benchmark::DoNotOptimize(values.data());
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Making and finishing tweens every frame: the pool reuses its slots.
void BM_TweenChurn(benchmark::State& state) {
    engine::Engine engine;
    engine::tween::Setup();
    std::vector<float> values(size_t(state.range(0)), 0.0f);
    auto make = [&] {
        for (auto& v : values) {
            float* p = &v;
            engine::tween::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.0f);
        }
    };
    make();
    engine.Frame(kFrame);
    bench::CountAllocationsPerFrame(state, [&] {
        make();
        engine.Frame(kFrame);
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_DirectBlend)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenChurn)->Arg(100)->Arg(1000);
BENCHMARK_MAIN();
