// The life-cycle order: creation, enable, start, the frame hooks, disable and destroy.
#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Logs each life-cycle call of a Probe and compares the sequence after hand-stepped frames.
// Creating or activating an object calls Awake and OnEnable on the spot, while Start waits for a
// frame to run it, ahead of that behaviour's first frame hook. Disabling acts at once, but Destroy
// waits until LateUpdate is over. The log is shared by the tests, so the fixture clears it, and
// labels tell the probes of different objects apart.
test::CallLog g_lifecycleLog;

class Probe : public Behaviour {
public:
    std::string label = "p";
    void Awake() override { g_lifecycleLog.Add(label + ".Awake"); }
    void OnEnable() override { g_lifecycleLog.Add(label + ".OnEnable"); }
    void Start() override { g_lifecycleLog.Add(label + ".Start"); }
    void Update() override { g_lifecycleLog.Add(label + ".Update"); }
    void LateUpdate() override { g_lifecycleLog.Add(label + ".LateUpdate"); }
    void FixedUpdate() override { g_lifecycleLog.Add(label + ".FixedUpdate"); }
    void OnDisable() override { g_lifecycleLog.Add(label + ".OnDisable"); }
    void OnDestroy() override { g_lifecycleLog.Add(label + ".OnDestroy"); }
    static void Describe(TypeBuilder<Probe>& t) { ENGINE_FIELD(t, label); }
};

// Only an update hook: must not be asked for the others after the first frame.
class UpdateOnly : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public test::EngineTest {
protected:
    LifecycleTest() {
        ENGINE_REGISTER(Probe);
        g_lifecycleLog.Clear();
    }
    // On an active object, AddComponent itself runs Awake and OnEnable, before label could be set.
    // The object gets back the state it came with: if it was inactive, the probe stays uncreated
    // until the caller activates it.
    Probe* MakeProbe(const std::string& label, GameObject* go = nullptr) {
        if (!go) go = CreateGameObject(label);
        // Set the label before creation runs: add to an inactive object, then activate.
        bool wasActive = go->activeSelf();
        go->SetActive(false);
        auto* p = go->AddComponent<Probe>();
        p->label = label;
        go->SetActive(wasActive);
        return p;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeHooksAndFixedStepsBeforeUpdate) {
    MakeProbe("a");
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_lifecycleLog.Clear();
    Step(0.02);  // exactly one fixed step
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotStartedUntilEnabled) {
    GameObject* go = CreateGameObject("x");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    // Switched off before the object becomes active, so activation brings Awake alone; OnEnable
    // and Start are held back until SetEnabled(true).
    p->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"p.Awake"}));
    Step();
    EXPECT_EQ(g_lifecycleLog.calls.size(), 1u);
    g_lifecycleLog.Clear();
    p->SetEnabled(true);
    Step(0.001);
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivationDoesNotCreateAgain) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* child = CreateGameObject("child", &parent->transform());
    MakeProbe("c", child);
    Step(0.01);
    g_lifecycleLog.Clear();
    // The child keeps its own active flag and loses only what it takes from its parent, so
    // reactivating the parent brings it back with no call on the child.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"c.OnDisable"}));
    Step(0.01);
    g_lifecycleLog.Clear();
    parent->SetActive(true);
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAfterLateUpdateAndHandlesReadAbsent) {
    Probe* p = MakeProbe("d");
    Ref<Probe> ref = p;
    Ref<GameObject> objRef = &p->gameObject();
    Step(0.001);
    g_lifecycleLog.Clear();
    // The object still gets a full Update and LateUpdate; OnDisable and OnDestroy follow in the
    // same Step, after which p dangles and only the handles may be read.
    Destroy(&p->gameObject());
    EXPECT_TRUE(ref);  // still there until the end of the update phase
    Step(0.001);
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateInsideCreationStopsFurtherCalls) {
    class SelfDestruct : public Behaviour {
    public:
        // Removes the object while SetActive is still creating its components, so that walk must
        // notice before it reaches the next one.
        void Awake() override { DestroyImmediate(&gameObject()); }
    };
    GameObject* go = CreateGameObject("dup");
    go->SetActive(false);
    go->AddComponent<SelfDestruct>();
    MakeProbe("after", go);  // second component on the same object
    Ref<GameObject> ref = go;
    // go dangles after this call, so ref is checked instead. MakeProbe left go inactive, which
    // makes this activation the probe's first chance to log.
    go->SetActive(true);
    EXPECT_FALSE(ref);
    Step(0.01);
    // The probe was never created, so it gets neither its creation nor its destroy call.
    EXPECT_TRUE(g_lifecycleLog.calls.empty()) << g_lifecycleLog.calls.front();
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsBeforeItsFirstLateUpdate) {
    class Spawner : public Behaviour {
    public:
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            g_lifecycleLog.Add("spawn");
            // The new object is active, so Awake and OnEnable run right here, inside Update. The
            // probe still gets Start and LateUpdate in this frame, but no Update.
            auto* p = CreateGameObject("n")->AddComponent<Probe>();
            (void)p;
        }
    };
    CreateGameObject("s")->AddComponent<Spawner>();
    Step(0.01);
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"spawn", "p.Awake", "p.OnEnable", "p.Start", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, TypesWithoutAHookLeaveItsList) {
    auto* u = CreateGameObject("u")->AddComponent<UpdateOnly>();
    // Frames of 0.02 s bring fixed steps, so the FixedUpdate hook does come up and its bit can be
    // dropped. The bits belong to the type, not to one instance.
    Step(0.02, 3);
    EXPECT_EQ(u->updates, 3);
    EXPECT_EQ(TypeOf<UpdateOnly>().hooks & kHookLateUpdate, 0u);
    EXPECT_EQ(TypeOf<UpdateOnly>().hooks & kHookFixedUpdate, 0u);
    EXPECT_NE(TypeOf<UpdateOnly>().hooks & kHookUpdate, 0u);
}

TEST_F(LifecycleTest, UpdateOrderIsEnableOrderAndDisablingMidPassSkips) {
    class Disabler : public Behaviour {
    public:
        Ref<Probe> victim;
        void Update() override {
            g_lifecycleLog.Add("disabler");
            if (auto* v = victim.get()) v->SetEnabled(false);
        }
    };
    // Enabled before the probe, hence updated before it. The probe is switched off before its turn
    // comes, so neither v.Update nor v.LateUpdate is logged; in the other order v.Update would
    // come first.
    auto* d = CreateGameObject("dis")->AddComponent<Disabler>();
    Probe* p = MakeProbe("v");
    d->victim = p;
    Step(0.01);  // first frame: starts, then the disabler runs first and switches the probe off
    EXPECT_EQ(g_lifecycleLog.calls, (std::vector<std::string>{"v.Awake", "v.OnEnable", "v.Start", "disabler", "v.OnDisable"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedGameTime) {
    MakeProbe("f");
    // Time adds up across frames against a 0.02 s step: 0.01 s gives none, another 0.01 s
    // completes one, and 0.1 s gives five.
    Step(0.01);
    auto count = [] {
        return std::count(g_lifecycleLog.calls.begin(), g_lifecycleLog.calls.end(), "f.FixedUpdate");
    };
    EXPECT_EQ(count(), 0);
    Step(0.01);
    EXPECT_EQ(count(), 1);
    g_lifecycleLog.Clear();
    Step(0.1);
    EXPECT_EQ(count(), 5);
    g_lifecycleLog.Clear();
    Time::SetTimeScale(0);
    Step(0.1, 3);
    EXPECT_EQ(count(), 0);
    g_lifecycleLog.Clear();
    // A long frame is clamped to a third of a second: at most 16 or 17 steps.
    Time::SetTimeScale(1);
    // 0.333 / 0.02 is about 16.7, hence 16 steps, or 17 with time carried over; unclamped, 5 s
    // would ask for 250.
    Step(5.0);
    EXPECT_LE(count(), 17);
    EXPECT_GE(count(), 16);
}

}  // namespace

namespace {

using ObjectWalkTest = test::EngineTest;

// A walk over the objects from inside another (a look-up in a callback) sees them all, depth first,
// and leaves the outer walk where it was.
TEST_F(ObjectWalkTest, NestedWalksEachSeeEveryActiveObjectInOrder) {
    GameObject* a = CreateGameObject("A");
    for (GameObject* g : {a, CreateGameObject("A1", &a->transform()), CreateGameObject("B"), CreateGameObject("Off")})
        g->AddComponent<UpdateOnly>();
    Find("Off")->SetActive(false);
    std::vector<std::string> outer, inner;
    ForEachComponent([&](Component& c) {
        outer.push_back(c.gameObject().name());
        ForEachComponent([&](Component& d) { inner.push_back(d.gameObject().name()); });
    });
    const std::vector<std::string> order{"A", "A1", "B"};
    EXPECT_EQ(outer, order);
    // Three outer visits times three inner ones. Each run of three must be the full order, so a
    // nested walk that picked up from the outer one's place would show here.
    ASSERT_EQ(inner.size(), 9u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(std::vector<std::string>(inner.begin() + long(i) * 3, inner.begin() + long(i) * 3 + 3), order);
}

}  // namespace
