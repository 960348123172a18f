// The navigation component types, made known to scene files.
#include "src/register_types.h"

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/type.h"

namespace engine {

void RegisterNavTypes() {
    ENGINE_REGISTER(NavMeshAgent);
    ENGINE_REGISTER(NavMeshSurface);
}

}  // namespace engine
