// The trigger module: inside, outside, enter and exit lists, their actions, and changes written back.
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "tests/engine/particles/particle_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Sends particles through colliders and checks what the trigger module reports, kills and lets a
// callback change. Crossing builds the usual scene: a box at x = 2, a system whose particle flies
// towards it, and a TriggerLog on the same object that records the lists at every notification. A
// test sets the log's switches after Crossing returns and before it steps, because the callbacks
// run inside Step. Expected frames follow from the speed of 2 units per second at 60 frames per
// second.
constexpr double kTriggerFrame = 1.0 / 60.0;

// Records each trigger notification's lists, and may change the entering particles.
class TriggerLog : public Behaviour {
public:
    struct Report {
        // Engine frame number, which lets a test measure the time between entry and exit.
        int frame;
        int inside, outside, enter, exit;
    };
    std::vector<Report> reports;
    // Shared with FrameOrder and not owned; left null, nothing is noted.
    std::vector<std::string>* order = nullptr;
    // Alpha 0 means no painting in the callback.
    Color paintEntering{0, 0, 0, 0};
    bool killEntering = false;
    bool paintLater = false;  // paint in LateUpdate, after the step has removed the dead
    bool killAheadOnEnter = false;  // on an entry, end the particles further in
    std::vector<Particle> enter, scratch;

    // The counts go into the report before anything is edited, so a report shows what the module
    // delivered. Entering particles are read into their own vector, since scratch is overwritten
    // by each further read. The edited copies have no effect on the system until
    // SetTriggerParticles hands them back.
    void OnParticleTrigger() override {
        auto* ps = GetComponent<ParticleSystem>();
        Report r{int(Time::FrameCount()), 0, 0, 0, 0};
        r.inside = ps->GetTriggerParticles(ParticleTriggerEventType::Inside, scratch);
        r.outside = ps->GetTriggerParticles(ParticleTriggerEventType::Outside, scratch);
        r.exit = ps->GetTriggerParticles(ParticleTriggerEventType::Exit, scratch);
        r.enter = ps->GetTriggerParticles(ParticleTriggerEventType::Enter, enter);
        for (Particle& p : enter) {
            if (paintEntering.a > 0 && !paintLater) {
                p.startColor = paintEntering;
                p.remainingLifetime = 50;
            }
            if (killEntering) p.remainingLifetime = -1;
        }
        ps->SetTriggerParticles(ParticleTriggerEventType::Enter, enter);
        if (killAheadOnEnter && r.enter > 0) {
            // Read again because scratch last held the exit list.
            ps->GetTriggerParticles(ParticleTriggerEventType::Inside, scratch);
            for (Particle& p : scratch)
                if (p.position.x > 1.8f) p.remainingLifetime = -1;
            ps->SetTriggerParticles(ParticleTriggerEventType::Inside, scratch);
        }
        reports.push_back(r);
        if (order) order->push_back("trigger");
    }
    void LateUpdate() override {
        if (!paintLater) return;
        auto* ps = GetComponent<ParticleSystem>();
        // Fetches the list anew instead of reusing the callback's copy, since the point is that
        // the list still names the right particles once the dead have been removed.
        if (ps->GetTriggerParticles(ParticleTriggerEventType::Enter, enter) == 0) return;
        for (Particle& p : enter) p.startColor = paintEntering;
        ps->SetTriggerParticles(ParticleTriggerEventType::Enter, enter);
    }
};

class FrameOrder : public Behaviour {
public:
    // Must be set before the first Update, as both methods use it without a check.
    std::vector<std::string>* order = nullptr;
    void Update() override { order->push_back("update"); }
    void LateUpdate() override { order->push_back("late"); }
};

class ParticleTrigger : public test::EngineTest {
protected:
    // A system at the origin whose particles fly along +x at 2 units per second through a box at x = 2.
    ParticleSystem* Crossing(const std::function<void(ParticleSystem&)>& more = {},
                             const std::function<void(ParticleSystem&)>& beforeEmit = {}) {
        // The box reaches from x = 1.5 to 2.5. With the particle's radius of 0.1, half its start
        // size, contact lasts from 1.4 to 2.6.
        box = test::StaticBox("box", Vec3(2, 0, 0), Vec3(1, 1, 1), Quat(1, 0, 0, 0), true);
        ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [&](ParticleSystem& s) {
            test::Still(s);
            s.main.simulationSpace = ParticleSimulationSpace::World;
            s.main.startSize = 0.2f;
            s.main.playOnAwake = false;
            s.trigger.enabled = true;
            s.trigger.SetCollider(0, box->GetComponent<Collider>());
            s.trigger.enter = s.trigger.exit = s.trigger.inside = ParticleOverlapAction::Callback;
            // Sits on the system's own object, where its GetComponent call finds the system.
            log = s.gameObject().AddComponent<TriggerLog>();
            // Runs after the defaults above, so a test can override them. The other callback,
            // beforeEmit, gets the finished system and can add particles that come ahead of the
            // main one in emission order.
            if (more) more(s);
        });
        if (beforeEmit) beforeEmit(*ps);
        EmitParams p;
        p.position = Vec3(0);
        p.velocity = Vec3(2, 0, 0);
        ps->Emit(p, 1);
        return ps;
    }
    GameObject* box = nullptr;
    TriggerLog* log = nullptr;
};

TEST_F(ParticleTrigger, EnterInsideAndExitAreReportedOnTheirSteps) {
    ParticleSystem* ps = Crossing();
    // Two seconds carry the particle to x = 4, well past the box, so both entry and exit have
    // happened.
    Step(kTriggerFrame, 120);
    ASSERT_FALSE(log->reports.empty());
    int enters = 0, exits = 0, insides = 0, firstEnter = -1, exitFrame = -1;
    for (auto& r : log->reports) {
        EXPECT_EQ(r.outside, 0);  // outside is not a callback here
        enters += r.enter;
        exits += r.exit;
        insides += r.inside;
        if (r.enter && firstEnter < 0) firstEnter = r.frame;
        if (r.exit) exitFrame = r.frame;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // Inside from x = 1.4 to 2.6 (the box's faces less the particle's radius): 0.6 s of 2 units/s.
    EXPECT_NEAR(insides, 36, 2);
    // Contact begins at x = 1.4, which takes 0.7 s or 42 frames. This relies on the frame count
    // being near zero when the particle is emitted.
    EXPECT_NEAR(firstEnter, 42, 2);
    EXPECT_NEAR(exitFrame - firstEnter, 36, 2);
    // Callbacks by themselves remove nothing.
    EXPECT_EQ(ps->particleCount(), 1);
}

struct ActionCase {
    const char* name;
    ParticleOverlapAction inside, outside, enter, exit;
    int aliveAfter;
    friend void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleTriggerActions : public ParticleTrigger, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ParticleTriggerActions, KillRemovesOnTheEvent) {
    const ActionCase& c = GetParam();
    ParticleSystem* ps = Crossing([&](ParticleSystem& s) {
        s.trigger.inside = c.inside;
        s.trigger.outside = c.outside;
        s.trigger.enter = c.enter;
        s.trigger.exit = c.exit;
    });
    Step(kTriggerFrame, 120);
    EXPECT_EQ(ps->particleCount(), c.aliveAfter);
}

using A = ParticleOverlapAction;
// The particle starts outside and crosses the whole box, so a Kill on any one of the four events
// ends it at some point within the 120 frames; kill_outside does so before it has reached the box.
// With Ignore or Callback alone it survives.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleTriggerActions,
                         ::testing::Values(ActionCase{"ignore_all", A::Ignore, A::Ignore, A::Ignore, A::Ignore, 1},
                                           ActionCase{"kill_inside", A::Kill, A::Ignore, A::Ignore, A::Ignore, 0},
                                           ActionCase{"kill_on_enter", A::Ignore, A::Ignore, A::Kill, A::Ignore, 0},
                                           ActionCase{"kill_on_exit", A::Ignore, A::Ignore, A::Ignore, A::Kill, 0},
                                           ActionCase{"kill_outside", A::Ignore, A::Kill, A::Ignore, A::Ignore, 0},
                                           ActionCase{"callbacks_keep", A::Callback, A::Callback, A::Callback, A::Callback, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTrigger, ChangesToTheListAreWrittenBack) {
    ParticleSystem* ps = Crossing();
    log->paintEntering = Color(0, 1, 0, 1);
    // After one second the particle is at x = 2, inside the box and past its entry. The lifetime
    // of 50 set at about 0.7 s has run down to about 49.7.
    Step(kTriggerFrame, 60);
    std::vector<Particle> p;
    ASSERT_EQ(ps->GetParticles(p), 1);
    EXPECT_EQ(p[0].startColor, Color(0, 1, 0, 1));
    EXPECT_GT(p[0].remainingLifetime, 49);
    size_t n = 0;
    EXPECT_EQ(ps->LiveParticles(n)[0].color, Color(0, 1, 0, 1));
}

TEST_F(ParticleTrigger, LifetimeEndedInTheCallbackRemovesTheParticleAtOnce) {
    ParticleSystem* ps = Crossing();
    log->killEntering = true;
    Step(kTriggerFrame, 60);
    EXPECT_EQ(ps->particleCount(), 0);
    // Starts at 1 so that the zero below must have been written by LiveParticles.
    size_t n = 1;
    ps->LiveParticles(n);
    EXPECT_EQ(n, 0u);
}

TEST_F(ParticleTrigger, ListsKeepNamingTheirParticlesAfterOthersDie) {
    // A leader ended in the step the follower enters gives its place to the follower (the last one); a
    // list read after the step must still name the follower.
    ParticleSystem* ps = Crossing({}, [](ParticleSystem& s) {
        EmitParams p;
        // The leader starts 0.6 ahead at the same speed. When the follower enters at x = 1.4 the
        // leader is at 2.0, beyond the 1.8 at which TriggerLog ends particles, while the follower
        // is not. At the leader's own entry nothing is that far in, so it survives until then.
        p.position = Vec3(0.6f, 0, 0);
        p.velocity = Vec3(2, 0, 0);
        s.Emit(p, 1);
    });
    log->paintEntering = Color(0, 0, 1, 1);
    log->paintLater = true;
    log->killAheadOnEnter = true;
    Step(kTriggerFrame, 60);
    std::vector<Particle> p;
    ASSERT_EQ(ps->GetParticles(p), 1);
    // Blue on the one survivor shows that the list read in LateUpdate still led to the follower
    // after the leader's removal.
    EXPECT_EQ(p[0].startColor, Color(0, 0, 1, 1));
}

TEST_F(ParticleTrigger, NotificationComesBetweenUpdateAndLateUpdate) {
    std::vector<std::string> order;
    Crossing();
    log->order = &order;
    test::Make("watcher", Vec3(0), [&](GameObject& go) { go.AddComponent<FrameOrder>()->order = &order; });
    // 45 frames are 0.75 s, just past the entry at 0.7 s, so a notification has been logged.
    Step(kTriggerFrame, 45);
    auto it = std::find(order.begin(), order.end(), "trigger");
    ASSERT_NE(it, order.end());
    // Guards the step back to the entry before it.
    ASSERT_NE(it, order.begin());
    EXPECT_EQ(*(it - 1), "update");
    EXPECT_EQ(*(it + 1), "late");
}

enum class Shape { Box, Sphere, Capsule, Controller };
class ParticleTriggerShapes : public test::EngineTest, public ::testing::WithParamInterface<Shape> {};

// A collider of any kind must work through the same base class lookup. The particle flies at y =
// 0.2, off the centre line but within the radius of 0.5, and after 90 frames it has reached x = 3.
// Exactly one entry is expected in all reports together.
TEST_P(ParticleTriggerShapes, EveryColliderKindCounts) {
    GameObject* target = test::Make("target", Vec3(2, 0, 0), [](GameObject& go) {
        switch (GetParam()) {
            case Shape::Box: test::AddBox(go, Vec3(1)); break;
            case Shape::Sphere: go.AddComponent<SphereCollider>()->radius = 0.5f; break;
            case Shape::Capsule: go.AddComponent<CapsuleCollider>()->radius = 0.5f; break;
            case Shape::Controller: go.AddComponent<CharacterController>(); break;
        }
    });
    TriggerLog* log = nullptr;
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [&](ParticleSystem& s) {
        test::Still(s);
        s.main.simulationSpace = ParticleSimulationSpace::World;
        s.main.playOnAwake = false;
        s.trigger.enabled = true;
        s.trigger.AddCollider(target->GetComponent<Collider>());
        s.trigger.enter = ParticleOverlapAction::Callback;
        log = s.gameObject().AddComponent<TriggerLog>();
    });
    EmitParams p;
    p.position = Vec3(0, 0.2f, 0);
    p.velocity = Vec3(2, 0, 0);
    ps->Emit(p, 1);
    Step(kTriggerFrame, 90);
    int enters = 0;
    for (auto& r : log->reports) enters += r.enter;
    EXPECT_EQ(enters, 1);
}

// No name function is given, so GoogleTest numbers these cases from 0 in the order listed.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleTriggerShapes, ::testing::Values(Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Controller));

}  // namespace
