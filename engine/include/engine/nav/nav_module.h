// The navigation module: builds the mesh when a scene loads and moves the agents after each update.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace engine {

namespace nav_detail {
class NavWorld;
}

class NavModule : public Module {
public:
    explicit NavModule(Engine& engine);
    ~NavModule() override;

    void AfterUpdate(const FrameTime& frame) override;
    void OnSceneUnloading(Scene& scene) override;

    nav_detail::NavWorld& world() { return *world_; }
    // The module of the engine, added on first use when InstallModules did not add it.
    static NavModule& Of(Engine& engine);

private:
    std::unique_ptr<nav_detail::NavWorld> world_;
    int loadedToken_ = 0;
};

}  // namespace engine
