// Routines: 1,000 routines waiting on game time. Goals: each resumed routine costs <= 3 x a bare
// coroutine resume; routines not yet due cost next to nothing; no heap allocation per frame in steady
// state and at most one per routine start.
#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"

#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "bench/ratio.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

// The baseline: a bare coroutine resumed by hand.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

Bare BareLoop(int& counter) {
    for (;;) {
        ++counter;
        co_await std::suspend_always{};
    }
}

void BM_BareResume(benchmark::State& st) {
    int counter = 0;
    std::vector<Bare> coros;
    coros.reserve(1000);  // the frames then lie back to back, whatever ran before
    for (int i = 0; i < 1000; ++i) coros.push_back(BareLoop(counter));
    for (auto _ : st)
        for (auto& c : coros) c.h.resume();
    for (auto& c : coros) c.h.destroy();
    st.SetItemsProcessed(st.iterations() * 1000);
}

class Host : public Behaviour {};

Routine Waiter(int& counter, double seconds) {
    for (;;) {
        ++counter;
        co_await WaitForSeconds(seconds);
    }
}

// Every routine is due every frame: the frame's cost is 1,000 resumes plus the frame's fixed overhead.
void BM_RoutinesAllDue(benchmark::State& st) {
    Engine engine;
    Host* host = CreateGameObject("host")->AddComponent<Host>();
    int counter = 0;
    for (int i = 0; i < 1000; ++i) host->StartRoutine(Waiter(counter, 0.001));
    engine.Frame(0.01);
    long long before = bench::g_allocations.load();
    int startCount = counter;
    for (auto _ : st) engine.Frame(0.01);
    st.counters["resumes_per_frame"] = double(counter - startCount) / double(st.iterations());
    st.counters["allocs_per_frame"] = double(bench::g_allocations.load() - before) / double(st.iterations());
    st.SetItemsProcessed(st.iterations() * 1000);
}

Routine FrameWaiter(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame();
    }
}

// The same with next-frame waits, for comparison with the timed path.
void BM_RoutinesNextFrame(benchmark::State& st) {
    Engine engine;
    Host* host = CreateGameObject("host")->AddComponent<Host>();
    int counter = 0;
    for (int i = 0; i < 1000; ++i) host->StartRoutine(FrameWaiter(counter));
    engine.Frame(0.01);
    for (auto _ : st) engine.Frame(0.01);
    st.SetItemsProcessed(st.iterations() * 1000);
}

// No routine is due: the frame should cost about the same as an empty frame.
void BM_RoutinesNoneDue(benchmark::State& st) {
    Engine engine;
    Host* host = CreateGameObject("host")->AddComponent<Host>();
    int counter = 0;
    for (int i = 0; i < 1000; ++i) host->StartRoutine(Waiter(counter, 1e9));
    engine.Frame(0.01);
    for (auto _ : st) engine.Frame(0.01);
}

void BM_EmptyFrame(benchmark::State& st) {
    Engine engine;
    CreateGameObject("host")->AddComponent<Host>();
    engine.Frame(0.01);
    for (auto _ : st) engine.Frame(0.01);
}

void BM_RoutineStartAllocations(benchmark::State& st) {
    Engine engine;
    Host* host = CreateGameObject("host")->AddComponent<Host>();
    int counter = 0;
    long long allocs = 0, starts = 0;
    for (auto _ : st) {
        long long before = bench::g_allocations.load();
        RoutineHandle h = host->StartRoutine(Waiter(counter, 1.0));
        allocs += bench::g_allocations.load() - before;
        ++starts;
        host->StopRoutine(h);
    }
    st.counters["allocs_per_start"] = double(allocs) / double(starts);
}

// The resume goals, timed alternately: a frame resuming 1,000 routines against 1,000 bare resumes, in
// batches long enough that each side runs with its own data in cache.
template <class MakeRoutine>
void ResumeVsBare(benchmark::State& st, MakeRoutine make) {
    int bareCounter = 0, counter = 0;
    std::vector<Bare> coros;
    coros.reserve(1000);  // the frames then lie back to back, whatever ran before
    for (int i = 0; i < 1000; ++i) coros.push_back(BareLoop(bareCounter));
    Engine engine;
    Host* host = CreateGameObject("host")->AddComponent<Host>();
    for (int i = 0; i < 1000; ++i) host->StartRoutine(make(counter));
    engine.Frame(0.01);
    bench::Ratio(
        st, [&] { for (auto& c : coros) c.h.resume(); }, [&] { engine.Frame(0.01); }, 3.0, 64);
    for (auto& c : coros) c.h.destroy();
}

void BM_TimedResumeVsBare(benchmark::State& st) { ResumeVsBare(st, [](int& n) { return Waiter(n, 0.001); }); }
void BM_NextFrameResumeVsBare(benchmark::State& st) { ResumeVsBare(st, [](int& n) { return FrameWaiter(n); }); }

BENCHMARK(BM_BareResume);
BENCHMARK(BM_RoutinesAllDue);
BENCHMARK(BM_RoutinesNextFrame);
BENCHMARK(BM_RoutinesNoneDue);
BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_RoutineStartAllocations);
BENCHMARK(BM_TimedResumeVsBare)->UseManualTime();
BENCHMARK(BM_NextFrameResumeVsBare)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
