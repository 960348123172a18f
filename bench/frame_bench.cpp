// Component tick: 2,000 behaviours of six kinds (10 % disabled) run by the engine's frame, against a
// hand-written loop that calls the same update bodies. Goal: engine frame <= 1.3 x the loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/ratio.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

// Six kinds with small, different bodies; the bodies are shared by the engine and the baseline.
struct State {
    float a = 1, b = 2;
    int n = 0;
};
inline void Body0(State& s) { s.a += 0.5f; }
inline void Body1(State& s) { s.b = s.a * 0.99f + s.b * 0.01f; }
inline void Body2(State& s) { s.n += int(s.a) & 3; }
inline void Body3(State& s) { s.a = s.a > 100 ? 0 : s.a + 1; }
inline void Body4(State& s) { s.b -= 0.25f; s.n ^= 1; }
inline void Body5(State& s) { s.a = s.a * s.b * 0.5f + 1; }

template <int K>
class Kind : public Behaviour {
public:
    State s;
    void Update() override {
        if constexpr (K == 0) Body0(s);
        else if constexpr (K == 1) Body1(s);
        else if constexpr (K == 2) Body2(s);
        else if constexpr (K == 3) Body3(s);
        else if constexpr (K == 4) Body4(s);
        else Body5(s);
        benchmark::DoNotOptimize(s);
    }
};

constexpr int kCount = 2000;

struct Baseline {
    int kind;
    bool enabled;
    State s;
};

std::vector<Baseline> MakeItems() {
    std::vector<Baseline> items;
    for (int i = 0; i < kCount; ++i) items.push_back({i % 6, i % 10 != 0, {}});
    return items;
}

void RunItems(std::vector<Baseline>& items) {
    for (auto& it : items) {
        if (!it.enabled) continue;
        switch (it.kind) {
            case 0: Body0(it.s); break;
            case 1: Body1(it.s); break;
            case 2: Body2(it.s); break;
            case 3: Body3(it.s); break;
            case 4: Body4(it.s); break;
            default: Body5(it.s); break;
        }
        benchmark::DoNotOptimize(it.s);
    }
}

// Fills the current engine with the behaviours and runs the first frame (starts; the hooks the kinds
// lack drop out of their lists).
void MakeBehaviours(Engine& engine) {
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = CreateGameObject("b");
        Behaviour* b = nullptr;
        switch (i % 6) {
            case 0: b = go->AddComponent<Kind<0>>(); break;
            case 1: b = go->AddComponent<Kind<1>>(); break;
            case 2: b = go->AddComponent<Kind<2>>(); break;
            case 3: b = go->AddComponent<Kind<3>>(); break;
            case 4: b = go->AddComponent<Kind<4>>(); break;
            default: b = go->AddComponent<Kind<5>>(); break;
        }
        if (i % 10 == 0) b->SetEnabled(false);
    }
    engine.Frame(0.001);
}

void BM_HandWrittenLoop(benchmark::State& st) {
    std::vector<Baseline> items = MakeItems();
    for (auto _ : st) RunItems(items);
}

void BM_EngineFrame(benchmark::State& st) {
    Engine engine;
    MakeBehaviours(engine);
    for (auto _ : st) engine.Frame(0.001);  // no fixed step: update and late update only
}

// The goal, timed alternately in batches long enough that each side runs with its own data in cache.
void BM_EngineFrameVsLoop(benchmark::State& st) {
    std::vector<Baseline> items = MakeItems();
    Engine engine;
    MakeBehaviours(engine);
    bench::Ratio(st, [&] { RunItems(items); }, [&] { engine.Frame(0.001); }, 1.3, 64);
}

BENCHMARK(BM_HandWrittenLoop);
BENCHMARK(BM_EngineFrame);
BENCHMARK(BM_EngineFrameVsLoop)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
