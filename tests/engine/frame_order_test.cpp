// The frame's order: modules, behaviours and routines recorded in one sequence, numbered by its steps.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/engine.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Runs a single engine frame and compares everything that reports itself during it with a fixed
// list. Module hooks, behaviours and routines append strings to one shared log, so the comparison
// covers the order between these kinds as well as within each. A first frame lets the walker
// start; the routines, a second walker and the one-shot requests are then set up, the log is
// cleared, and the next frame produces the recorded sequence. The number that leads each string is
// the step of the frame it belongs to.
test::CallLog g_orderLog;

// Two decimals hide the rounding of float: 0.02f widened to double is not exactly 0.02 but still
// prints as "0.02". Text beyond 63 characters would be cut off.
std::string WithTime(const char* what, float seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f", what, double(seconds));
    return text;
}

// Every module hook, with the time it was handed.
class Recorder final : public Module {
public:
    // Copied in GatherInput, so the test can compare it with Time once the frame is over.
    FrameTime seen;
    void GatherInput(const FrameTime& t) override {
        seen = t;
        g_orderLog.Add(WithTime("2 GatherInput", t.deltaTime));
    }
    void FixedStep(float dt) override { g_orderLog.Add(WithTime("3 FixedStep", dt)); }
    void AfterFixedStep(float dt) override { g_orderLog.Add(WithTime("3 AfterFixedStep", dt)); }
    void AfterUpdate(const FrameTime& t) override { g_orderLog.Add(WithTime("4 AfterUpdate", t.deltaTime)); }
    void Render(const FrameTime& t) override { g_orderLog.Add(WithTime("8 Render", t.deltaTime)); }
    void EndFrame(const FrameTime& t) override { g_orderLog.Add(WithTime("9 EndFrame", t.unscaledDeltaTime)); }
};

class Walker : public Behaviour {
public:
    std::string label;
    Component* victim = nullptr;  // destroyed by the next update
    // Works once: the first LateUpdate that finds it set clears it, so the scene is requested a
    // single time.
    bool loadInLateUpdate = false;
    void Start() override { g_orderLog.Add("3 " + label + ".Start"); }
    void FixedUpdate() override { g_orderLog.Add("3 " + label + ".FixedUpdate"); }
    void Update() override {
        g_orderLog.Add("4 " + label + ".Update");
        // Called in step 4, while the expected list has OnDestroy in step 7, after the late
        // updates: destruction is deferred. The pointer is cleared at once so that a later update
        // does not use an object that is gone.
        if (victim) Destroy(&victim->gameObject());
        victim = nullptr;
    }
    void LateUpdate() override {
        g_orderLog.Add("6 " + label + ".LateUpdate");
        if (loadInLateUpdate) SceneManager::LoadScene("arrivals", LoadSceneMode::Additive);
        loadInLateUpdate = false;
    }
};

class Victim : public Behaviour {
public:
    void OnDestroy() override { g_orderLog.Add("7 victim.OnDestroy"); }
};

class Arrival : public Behaviour {
public:
    void Awake() override { g_orderLog.Add("10 arrival.Awake"); }
};

// Has no end: each wake-up logs once and waits again, so a wait that comes due twice in a frame
// logs twice, as the fixed-step one does. Both parameters are taken by value because the coroutine
// outlives the statement that starts it.
template <class Wait>
Routine Each(Wait wait, std::string label) {
    for (;;) {
        co_await wait;
        g_orderLog.Add(label);
    }
}

Walker* MakeWalker(const std::string& label) {
    GameObject* go = CreateGameObject(label);
    // Inactive while the component is added and labelled, so the label is in place before the
    // walker goes live.
    go->SetActive(false);
    auto* w = go->AddComponent<Walker>();
    w->label = label;
    go->SetActive(true);
    return w;
}

class FrameOrderTest : public test::EngineTest {};

TEST_F(FrameOrderTest, OneFrameRunsEveryStepInItsDocumentedOrder) {
    ENGINE_REGISTER(Arrival);
    SceneManager::AddSceneSource("arrivals", R"({"objects": [{"name": "Arrival", "components": [{"type": "Arrival"}]}]})");
    auto* recorder = engine_->AddModule(std::make_unique<Recorder>());
    Time::SetFixedDeltaTime(0.01f);  // two fixed steps in a frame of 0.02 s

    Walker* walker = MakeWalker("walker");
    Victim* victim = CreateGameObject("victim")->AddComponent<Victim>();
    Step(0.02);  // the walker starts
    walker->StartRoutine(Each(WaitForFixedUpdate(), "3 routine: fixed step"));
    walker->StartRoutine(Each(NextFrame(), "5 routine: next frame"));
    // 0.01 s is shorter than the frame of 0.02 s, so this wait and the next come due within the
    // recorded frame.
    walker->StartRoutine(Each(WaitForSeconds(0.01), "5 routine: game time"));
    walker->StartRoutine(Each(WaitForRealSeconds(0.01), "5 routine: real time"));
    walker->StartRoutine(Each(WaitUntil([] {
                                  g_orderLog.Add("5 condition tested");
                                  return true;
                              }),
                              "5 routine: wait-until"));
    walker->StartRoutine(Each(WaitForEndOfFrame(), "9 routine: end of frame"));
    MakeWalker("late");  // starts in the recorded frame
    walker->victim = victim;
    walker->loadInLateUpdate = true;
    g_orderLog.Clear();

    Step(0.02);
    const std::vector<std::string> expected = {
        "2 GatherInput 0.02",
        // Each fixed step: pending starts, FixedUpdate, fixed-step routines, the modules' step and notifications.
        "3 late.Start",
        "3 walker.FixedUpdate",
        "3 late.FixedUpdate",
        "3 routine: fixed step",
        "3 FixedStep 0.01",
        "3 AfterFixedStep 0.01",
        "3 walker.FixedUpdate",
        "3 late.FixedUpdate",
        "3 routine: fixed step",
        "3 FixedStep 0.01",
        "3 AfterFixedStep 0.01",
        "4 walker.Update",
        "4 late.Update",
        "4 AfterUpdate 0.02",
        "5 routine: next frame",
        "5 routine: game time",
        "5 routine: real time",
        "5 condition tested",
        "5 routine: wait-until",
        "6 walker.LateUpdate",
        "6 late.LateUpdate",
        "7 victim.OnDestroy",
        "8 Render 0.02",
        "9 routine: end of frame",
        "9 EndFrame 0.02",
        "10 arrival.Awake",
    };
    // Compares the whole list, so an extra or missing call fails as well as a misplaced one.
    EXPECT_EQ(g_orderLog.calls, expected);
    // 1: the clock advanced before anything ran, and the hooks were handed this frame's time.
    EXPECT_EQ(recorder->seen.frameCount, Time::FrameCount());
    EXPECT_FLOAT_EQ(float(recorder->seen.unscaledTime), Time::UnscaledTime());
}

}  // namespace
