// Counts the program's heap allocations for the debug overlay's panel (global operator new). Left out
// of sanitizer builds, whose allocator keeps its own watch over new and delete.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/debug/debug_overlay.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace {
std::atomic<uint64_t> g_allocations{0};
uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
// Hands the counter to the overlay before main runs.
const bool g_installed = (engine::DebugOverlay::SetAllocationCounter(&Allocations), true);
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

#endif
