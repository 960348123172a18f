// The engine instance and the frame, top to bottom.
#include "engine/engine.h"

#include "engine/core/assert.h"
#include "engine/core/screen.h"
#include "engine/routine/scheduler.h"
#include "src/scene/lifecycle.h"
#include "src/scene/scene_manager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    previous_ = g_current;
    g_current = this;
    routines_ = std::make_unique<RoutineScheduler>(clock_);
    RoutineScheduler::current = routines_.get();
    lifecycle_ = std::make_unique<Lifecycle>(*this);
    scenes_ = std::make_unique<SceneLoader>(*this);
}

Engine::~Engine() {
    // Objects go first (their routines stop with them), then modules, then the scheduler.
    lifecycle_.reset();
    scenes_.reset();
    while (!modules_.empty()) modules_.pop_back();
    hookOrder_.clear();
    routines_.reset();
    RoutineScheduler::current = previous_ ? previous_->routines_.get() : nullptr;
    g_current = previous_;
}

Engine& Engine::Current() {
    ENGINE_ASSERT(g_current, "no engine instance");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Frame(double realSeconds) {
    Lifecycle& world = *lifecycle_;
    RoutineScheduler& routines = *routines_;
    clock_.BeginFrame(realSeconds);
    routines.BeginFrame();
    if (!sleepTimeoutApplied_ || sleepTimeout != appliedSleepTimeout_) {
        sleepTimeoutApplied_ = Screen::ApplySleepTimeout(sleepTimeout);
        appliedSleepTimeout_ = sleepTimeout;
    }

    // 1. Input.
    for (Module* m : hookOrder_) m->GatherInput();

    // 2. Fixed steps, as many as the accumulated game time asks for (none while the time scale is 0).
    clock_.fixedAccumulator += clock_.deltaTime;
    const float frameDelta = clock_.deltaTime;
    while (clock_.timeScale > 0 && clock_.fixedAccumulator >= clock_.fixedDeltaTime) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        clock_.deltaTime = clock_.fixedDeltaTime;
        world.RunFixedUpdate();
        routines.RunFixedStep();
        for (Module* m : hookOrder_) m->PhysicsStep(clock_.fixedDeltaTime);
        for (Module* m : hookOrder_) m->AfterPhysicsStep();
        clock_.inFixedStep = false;
        clock_.deltaTime = frameDelta;
    }

    // 3. Update, then the modules that follow it (tweens).
    world.RunUpdate();
    for (Module* m : hookOrder_) m->AfterUpdate();

    // 4. Routines: next frame, game and real time, wait-until conditions.
    routines.RunUpdate();

    // 5. Late update.
    world.RunLateUpdate();

    // 6. Deferred destruction.
    world.ProcessDestroys();

    // 7. Rendering.
    for (Module* m : hookOrder_) m->Render();

    // 8. End of frame.
    routines.RunEndOfFrame();
    for (Module* m : hookOrder_) m->EndFrame();

    // 9. Scene loads requested during the frame; then free what was destroyed.
    scenes_->ProcessQueue();
    world.ProcessDestroys();
    world.FlushGraveyard();
}

}  // namespace engine
