// The scene's own component types (the pool's pre-warmer), made known to scene files.
#include "src/register_types.h"

#include "engine/scene/object_pool.h"
#include "engine/scene/type.h"

namespace engine {

void RegisterSceneTypes() {
    ENGINE_REGISTER(PoolPrewarm);
}

}  // namespace engine
