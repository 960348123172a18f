// The list of the engine's component types and modules; each module adds its line here.
#include "engine/register.h"

#include "engine/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_module.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<MeshCollider>("MeshCollider");
    RegisterType<CharacterController>("CharacterController");
    RegisterType<Rigidbody>("Rigidbody");
    RegisterType<HingeJoint>("HingeJoint");
    RegisterType<NavMeshAgent>("NavMeshAgent");
    RegisterType<NavMeshSurface>("NavMeshSurface");
}

void InstallModules(Engine& engine, const ModuleOptions& options) {
    (void)options;
    PhysicsModule::Of(engine);
    NavModule::Of(engine);
}

}  // namespace engine
