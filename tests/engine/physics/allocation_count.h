// Heap allocations counted for the physics tests that ask a steady world to allocate nothing.
#pragma once

namespace test {

// Every malloc and calloc this thread has made (operator new and Bullet's allocator end in them).
long long HeapAllocations();
// False in builds that cannot count (the sanitizers' allocator keeps its own watch): skip the checks.
bool CountingAllocations();

}  // namespace test
