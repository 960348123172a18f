// The animation component types, made known to scene files.
#include "src/register_types.h"

#include "engine/anim/animator.h"
#include "engine/scene/type.h"

namespace engine {

void RegisterAnimTypes() { ENGINE_REGISTER(Animator); }

}  // namespace engine
