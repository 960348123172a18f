// Counts this thread's heap allocations by standing in for malloc and calloc. Left out of sanitizer
// builds, whose allocator keeps its own watch.
#include "tests/engine/physics/allocation_count.h"

#include <cstddef>

#if !defined(__SANITIZE_ADDRESS__) && defined(__GLIBC__)
extern "C" void* __libc_malloc(std::size_t n);
extern "C" void* __libc_calloc(std::size_t n, std::size_t size);
namespace {
thread_local long long t_allocations = 0;
}  // namespace
extern "C" void* malloc(std::size_t n) noexcept {
    ++t_allocations;
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) noexcept {
    ++t_allocations;
    return __libc_calloc(n, size);
}
namespace test {
long long HeapAllocations() { return t_allocations; }
bool CountingAllocations() { return true; }
}  // namespace test
#else
namespace test {
long long HeapAllocations() { return 0; }
bool CountingAllocations() { return false; }
}  // namespace test
#endif
