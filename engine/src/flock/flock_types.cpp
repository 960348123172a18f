// The bird-flock component types, made known to scene files.
#include "src/register_types.h"

#include "engine/flock/flock_child.h"
#include "engine/flock/flock_controller.h"
#include "engine/scene/type.h"

namespace engine {

void RegisterFlockTypes() {
    ENGINE_REGISTER(FlockController);
    ENGINE_REGISTER(FlockChild);
}

}  // namespace engine
