// Size-class pools for small objects that are made in bursts and walked in the order they were made
// (components, routine frames). Blocks come from 64 KiB slabs per size class, so objects made together
// lie together; freed blocks go back to their class's free list, never to the system. Sanitizer builds
// use the global allocator so that misuse is still caught. Not thread-safe: the engine's objects live
// on the main thread.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class SizePools {
public:
    SizePools() = default;
    SizePools(const SizePools&) = delete;
    SizePools& operator=(const SizePools&) = delete;
    ~SizePools();

    void* Allocate(std::size_t size);
    void Free(void* ptr, std::size_t size) noexcept;

private:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kMaxPooled = 512;
    static constexpr std::size_t kClasses = kMaxPooled / kGranule + 1;
    struct FreeNode {
        FreeNode* next;
    };
    FreeNode* free_[kClasses] = {};
    char* cursor_[kClasses] = {};
    char* end_[kClasses] = {};
    std::vector<void*> slabs_;
};

}  // namespace engine
