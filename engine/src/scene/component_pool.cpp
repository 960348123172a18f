// Components come from size-class pools: they are small, made in bursts (a scene load, a clone), and
// the frame's passes walk over them in the order they were enabled.
#include "engine/scene/component.h"
#include "src/core/size_pools.h"

namespace engine {
namespace {
SizePools& ComponentPools() {
    static SizePools pools;
    return pools;
}
}  // namespace

void* Component::operator new(std::size_t size) { return ComponentPools().Allocate(size); }
void Component::operator delete(void* ptr, std::size_t size) noexcept { ComponentPools().Free(ptr, size); }

}  // namespace engine
