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
    std::string appName;          // the application's name, given by the application: names its data folder
    std::string dataDir;          // the persistent data directory; empty: the platform's folder for appName
    bool headless = true;         // no window, no sound device
};

// A subsystem that takes part in the frame (input, physics, tweens, audio, rendering...). Each hook
// gets the time it runs for; the numbers are the frame's steps (docs/architecture.md). Hooks run in
// the order modules were added.
class Module {
public:
    virtual ~Module() = default;
    virtual void GatherInput(const FrameTime&) {}  // 2: devices and the input layers
    virtual void FixedStep(float /*dt*/) {}        // 3: each fixed step, after fixed-step routines (physics)
    virtual void AfterFixedStep(float /*dt*/) {}   // 3: then, trigger and collision notifications
    virtual void AfterUpdate(const FrameTime&) {}  // 4: after the behaviours' update calls (tweens)
    virtual void Render(const FrameTime&) {}       // 8
    virtual void EndFrame(const FrameTime&) {}     // 9: after end-of-frame routines, before scene loads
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
    // The engine's own parts; their classes are declared in private headers under engine/src.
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
