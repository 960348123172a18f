// The physics module: one world per engine, stepped in each fixed step.
#include "engine/physics/physics_module.h"

#include "src/physics/world.h"

namespace engine {

PhysicsModule::PhysicsModule() : world_(std::make_unique<physics_detail::World>()) {}
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::FixedStep(float dt) { world_->Step(dt); }
void PhysicsModule::AfterFixedStep(float) { world_->Deliver(); }

PhysicsModule& PhysicsModule::Of(Engine& engine) {
    if (auto* m = engine.Get<PhysicsModule>()) return *m;
    return *engine.AddModule(std::make_unique<PhysicsModule>());
}

}  // namespace engine
