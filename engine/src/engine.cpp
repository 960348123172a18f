// The engine instance and the frame, top to bottom.
#include "engine/engine.h"

#include "engine/core/assert.h"
#include "engine/core/screen.h"
#include "src/routine/scheduler.h"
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
    RoutineScheduler::MakeCurrent(routines_.get());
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
    RoutineScheduler::MakeCurrent(previous_ ? previous_->routines_.get() : nullptr);
    g_current = previous_;
}

Engine& Engine::Current() {
    ENGINE_ASSERT(g_current, "no engine instance");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// The frame. The numbers are the steps of docs/architecture.md ("The frame"); the frame-order test
// (tests/engine/frame_order_test.cpp) records them all in one sequence.
void Engine::Frame(double realSeconds) {
    Lifecycle& world = *lifecycle_;
    RoutineScheduler& routines = *routines_;

    // 1. The clock advances (clamped); waits begun before now become due.
    clock_.BeginFrame(realSeconds);
    routines.BeginFrame();
    const FrameTime frame{clock_.deltaTime, clock_.unscaledDeltaTime, clock_.unscaledTime, clock_.frameCount, realSeconds};
    if (!sleepTimeoutApplied_ || sleepTimeout != appliedSleepTimeout_) {
        sleepTimeoutApplied_ = Screen::ApplySleepTimeout(sleepTimeout);
        appliedSleepTimeout_ = sleepTimeout;
    }

    // 2. Input.
    for (Module* m : hookOrder_) m->GatherInput(frame);

    // 3. Fixed steps, as many as the accumulated game time asks for (none while the time scale is 0):
    // pending starts and FixedUpdate, fixed-step routines, the modules' step, then their notifications.
    clock_.fixedAccumulator += clock_.deltaTime;
    const float step = clock_.fixedDeltaTime;
    while (clock_.timeScale > 0 && clock_.fixedAccumulator >= step) {
        clock_.fixedAccumulator -= step;
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        clock_.deltaTime = step;
        world.RunFixedUpdate();
        routines.RunFixedStep();
        for (Module* m : hookOrder_) m->FixedStep(step);
        for (Module* m : hookOrder_) m->AfterFixedStep(step);
        clock_.inFixedStep = false;
        clock_.deltaTime = frame.deltaTime;
    }

    // 4. Pending starts and Update, then the modules that follow it (tweens).
    world.RunUpdate();
    for (Module* m : hookOrder_) m->AfterUpdate(frame);

    // 5. Routines: next frame, game and real time, wait-until conditions.
    routines.RunUpdate();

    // 6. Pending starts and LateUpdate.
    world.RunLateUpdate();

    // 7. Deferred destruction.
    world.ProcessDestroys();

    // 8. Rendering.
    for (Module* m : hookOrder_) m->Render(frame);

    // 9. End of frame: its routines, then the modules.
    routines.RunEndOfFrame();
    for (Module* m : hookOrder_) m->EndFrame(frame);

    // 10. Scene loads requested during the frame; then free what was destroyed.
    scenes_->ProcessQueue();
    world.ProcessDestroys();
    world.FlushGraveyard();
}

}  // namespace engine
