// The physics component types, made known to scene files.
#include "src/register_types.h"

#include "engine/physics/body_2d.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"

namespace engine {

// Registers the physics components in one call, three-dimensional and planar ones together.
// Rigidbody2D goes through the derived form, which names Rigidbody as its base, and its line comes
// after the registration of Rigidbody itself.
void RegisterPhysicsTypes() {
    ENGINE_REGISTER(BoxCollider);
    ENGINE_REGISTER(SphereCollider);
    ENGINE_REGISTER(CapsuleCollider);
    ENGINE_REGISTER(MeshCollider);
    ENGINE_REGISTER(CharacterController);
    ENGINE_REGISTER(Rigidbody);
    ENGINE_REGISTER(HingeJoint);
    ENGINE_REGISTER_DERIVED(Rigidbody2D, Rigidbody);
    ENGINE_REGISTER(BoxCollider2D);
}

}  // namespace engine
