// The engine instance: clock, routines, objects and scenes, the modules, and the frame that drives them.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/time.h"

namespace engine {

class Lifecycle;
class RoutineScheduler;
class SceneLoader;
class Scene;

struct EngineConfig {
    std::string assetsDir = "assets";
    std::string dataDir;          // the persistent data directory; empty keeps the platform's default
    bool headless = true;         // no window, no sound device
};

// A subsystem that takes part in the frame (input, physics, tweens, audio, rendering...).
// Hooks run in the order modules were added.
class Module {
public:
    virtual ~Module() = default;
    virtual void GatherInput() {}
    virtual void PhysicsStep(float /*dt*/) {}   // inside each fixed step, after physics-step routines
    virtual void AfterPhysicsStep() {}          // trigger and collision notifications
    virtual void AfterUpdate() {}               // after the behaviours' update calls (tweens)
    virtual void Render() {}
    virtual void EndFrame() {}                  // after end-of-frame routines, before scene loads
    virtual void OnSceneUnloading(Scene&) {}
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return *routines_; }
    Lifecycle& lifecycle() { return *lifecycle_; }
    SceneLoader& sceneLoader() { return *scenes_; }

    // Runs one whole frame that lasted realSeconds (see docs/architecture.md for the order).
    void Frame(double realSeconds);

    template <class M>
    M* AddModule(std::unique_ptr<M> module) {
        M* raw = module.get();
        modules_.push_back({typeid(M), std::move(module)});
        hookOrder_.push_back(raw);
        return raw;
    }
    template <class M>
    M* Get() const {
        for (auto& m : modules_)
            if (m.type == typeid(M)) return static_cast<M*>(m.module.get());
        return nullptr;
    }

    const std::vector<Module*>& modulesForHooks() const { return hookOrder_; }

    // Asks the main loop to end after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Application settings the game sets. The main loop honours the frame rate; each frame applies the
    // sleep time-out to the display (the screen saver is off while it is -1).
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // -1 never sleep, -2 system setting

private:
    struct ModuleEntry {
        std::type_index type;
        std::unique_ptr<Module> module;
    };
    EngineConfig config_;
    Clock clock_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<SceneLoader> scenes_;
    std::vector<ModuleEntry> modules_;
    std::vector<Module*> hookOrder_;
    bool quitRequested_ = false;
    int appliedSleepTimeout_ = -2;  // what the display was last told (SDL's own start-up default aside)
    bool sleepTimeoutApplied_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
