// Size-class pools for components.
//
// Components are small and made in bursts (a scene load, a clone), and the frame's passes walk over
// them in the order they were enabled; taking them from slabs per size class keeps them close in
// memory. Memory goes back to the class's free list, never to the system. Sanitizer builds use the
// global allocator so that misuse is still caught.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGranule = 16;
constexpr size_t kMaxPooled = 512;
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct Pools {
    FreeNode* free[kMaxPooled / kGranule + 1] = {};
    char* cursor[kMaxPooled / kGranule + 1] = {};
    char* end[kMaxPooled / kGranule + 1] = {};
    std::vector<void*> slabs;
    ~Pools() {
        for (void* s : slabs) std::free(s);
    }
};

Pools& P() {
    static Pools pools;
    return pools;
}

size_t ClassOf(size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Component::operator new(std::size_t size) {
    if (!kPooled || size > kMaxPooled) return ::operator new(size);
    Pools& p = P();
    size_t c = ClassOf(size);
    if (FreeNode* n = p.free[c]) {
        p.free[c] = n->next;
        return n;
    }
    size_t bytes = c * kGranule;
    if (p.cursor[c] + bytes > p.end[c] || !p.cursor[c]) {
        void* slab = std::aligned_alloc(alignof(std::max_align_t), kSlabBytes);
        if (!slab) throw std::bad_alloc();
        p.slabs.push_back(slab);
        p.cursor[c] = static_cast<char*>(slab);
        p.end[c] = p.cursor[c] + kSlabBytes;
    }
    void* r = p.cursor[c];
    p.cursor[c] += bytes;
    return r;
}

void Component::operator delete(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (!kPooled || size > kMaxPooled) {
        ::operator delete(ptr);
        return;
    }
    Pools& p = P();
    size_t c = ClassOf(size);
    auto* n = static_cast<FreeNode*>(ptr);
    n->next = p.free[c];
    p.free[c] = n;
}

}  // namespace engine
