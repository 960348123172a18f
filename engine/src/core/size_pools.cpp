/*
 * Allocate reuses the class's most recently freed block first, then advances a cursor through its
 * current slab. Free works out the class again from size, so it must receive the size that was
 * allocated.
 */
#include "src/core/size_pools.h"

#include <cstdlib>
#include <new>

namespace engine {
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kSlabBytes = 64 * 1024;
}  // namespace

SizePools::~SizePools() {
    for (void* s : slabs_) std::free(s);
}

void* SizePools::Allocate(std::size_t size) {
    if (!kPooled || size > kMaxPooled) return ::operator new(size);
    // Rounds up to whole granules: 40 bytes gives (40 + 15) / 16 = 3, a 48-byte block.
    const std::size_t c = (size + kGranule - 1) / kGranule;
    if (FreeNode* n = free_[c]) {
        free_[c] = n->next;
        return n;
    }
    const std::size_t bytes = c * kGranule;
    if (!cursor_[c] || cursor_[c] + bytes > end_[c]) {
        void* slab = std::aligned_alloc(alignof(std::max_align_t), kSlabBytes);
        if (!slab) throw std::bad_alloc();
        slabs_.push_back(slab);
        cursor_[c] = static_cast<char*>(slab);
        end_[c] = cursor_[c] + kSlabBytes;
    }
    void* r = cursor_[c];
    cursor_[c] += bytes;
    return r;
}

void SizePools::Free(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (!kPooled || size > kMaxPooled) {
        ::operator delete(ptr);
        return;
    }
    const std::size_t c = (size + kGranule - 1) / kGranule;
    // The link is written into the freed block itself, overwriting its old contents.
    auto* n = static_cast<FreeNode*>(ptr);
    n->next = free_[c];
    free_[c] = n;
}

}  // namespace engine
