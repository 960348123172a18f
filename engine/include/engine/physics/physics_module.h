// The physics module: steps the world in each fixed step and delivers trigger, collision and joint notices.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace engine {

namespace physics_detail {
class World;
}

class PhysicsModule : public Module {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    void FixedStep(float dt) override;
    void AfterFixedStep(float dt) override;

    physics_detail::World& world() { return *world_; }

    // The module of the current engine, added on first use when InstallModules did not add it.
    static PhysicsModule& Of(Engine& engine);

private:
    std::unique_ptr<physics_detail::World> world_;
};

}  // namespace engine
