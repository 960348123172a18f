// Counts heap allocations made by the program (global operator new), for the zero-allocation goals.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocations{0};

// The benchmark's loop over one frame, reporting the heap allocations a frame made ("allocs_per_frame").
template <class State, class Frame>
void CountAllocationsPerFrame(State& state, Frame&& frame) {
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(frames > 0 ? frames : 1);
}
}  // namespace bench

// Defined in the one source that includes this header with BENCH_COUNT_ALLOCATIONS.
#ifdef BENCH_COUNT_ALLOCATIONS
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
