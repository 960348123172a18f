// Routines: each wait resumes at its point of the frame, stopping runs local destructors, nesting.
#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/src/routine/scheduler.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Steps routines by hand on a Host behaviour and checks, through one shared log, when they resume
// and when their frames are destroyed. Host logs the frame hooks, routines log their progress and
// Guard logs from its destructor, so a single list gives the order of engine calls, resumes and
// clean-up. StartRoutine runs a routine up to its first wait before it returns; Step carries it on
// from there. The log is global, so the fixture clears it before each test body.
test::CallLog g_routineLog;

struct Guard {
    std::string name;
    ~Guard() { g_routineLog.Add(name + " destroyed"); }
};

class Host : public Behaviour {
public:
    void Update() override { g_routineLog.Add("Update"); }
    void LateUpdate() override { g_routineLog.Add("LateUpdate"); }
    void FixedUpdate() override { g_routineLog.Add("FixedUpdate"); }
};

class RoutineTest : public test::EngineTest {
protected:
    // The first clear drops what earlier tests left, the second the host's start-up frame. That
    // frame still counts: a test body begins with one frame and 0.001 s of game time behind it.
    RoutineTest() {
        g_routineLog.Clear();
        host = CreateGameObject("host")->AddComponent<Host>();
        Step(0.001);  // let the host start
        g_routineLog.Clear();
    }
    Host* host = nullptr;
};

// A point already past in the current frame is met in the next one. NextFrame resumes after
// Update, when this frame's fixed steps are over, so WaitForFixedUpdate carries over to the
// following frame; the end of that frame is then still ahead and comes without another.
Routine EachWait() {
    g_routineLog.Add("begin");
    co_await NextFrame();
    g_routineLog.Add("after next frame");
    co_await WaitForFixedUpdate();
    g_routineLog.Add("after fixed step");
    co_await WaitForEndOfFrame();
    g_routineLog.Add("after end of frame");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachWaitResumesAtItsPoint) {
    host->StartRoutine(EachWait());
    EXPECT_EQ(g_routineLog.calls, (std::vector<std::string>{"begin"}));
    g_routineLog.Clear();
    Step(0.02);
    EXPECT_EQ(g_routineLog.calls, (std::vector<std::string>{"FixedUpdate", "Update", "after next frame", "LateUpdate"}));
    g_routineLog.Clear();
    Step(0.02);
    EXPECT_EQ(g_routineLog.calls, (std::vector<std::string>{"FixedUpdate", "after fixed step", "Update", "LateUpdate", "after end of frame"}));
}

Routine Timed(float seconds, bool realTime) {
    if (realTime) co_await WaitForRealSeconds(seconds);
    else co_await WaitForSeconds(seconds);
    g_routineLog.Add("done at " + std::to_string(Time::FrameCount()));
}

struct TimedCase {
    const char* name;
    float seconds;
    bool realTime;
    float timeScale;
    int framesOfTenth;   // frames of 0.1 s each
    bool expectDone;
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, ResumesOnceItsClockHasPassed) {
    const TimedCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    host->StartRoutine(Timed(c.seconds, c.realTime));
    for (int i = 0; i < c.framesOfTenth; ++i) Step(0.1);
    // The host's hook lines are in the log too; rfind from position 0 tests only the prefix.
    bool done = std::any_of(g_routineLog.calls.begin(), g_routineLog.calls.end(), [](auto& s) { return s.rfind("done", 0) == 0; });
    EXPECT_EQ(done, c.expectDone);
}

// For a 1 s wait, 9 frames give 0.9 s and 11 give 1.1 s; on the 10th, rounding of summed tenths
// could decide the result. At half speed the same counts give 0.45 s and 0.55 s against 0.5 s. At
// scale 0 game time stands still for 50 frames, while 6 frames of real time end a 0.5 s wait. The
// last case runs 30 s of its 100 s.
INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedCase{"game_not_yet", 1.0f, false, 1.0f, 9, false},
                                           TimedCase{"game_reached", 1.0f, false, 1.0f, 11, true},
                                           TimedCase{"game_paused", 0.5f, false, 0.0f, 50, false},
                                           TimedCase{"game_half_speed", 0.5f, false, 0.5f, 9, false},
                                           TimedCase{"game_half_speed_done", 0.5f, false, 0.5f, 11, true},
                                           TimedCase{"real_while_paused", 0.5f, true, 0.0f, 6, true},
                                           TimedCase{"zero_waits_a_frame", 0.0f, false, 1.0f, 1, true},
                                           TimedCase{"long_wait_beyond_wheel", 100.0f, false, 1.0f, 300, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
    struct Z {
        static Routine Run() {
            co_await WaitForSeconds(0);
            g_routineLog.Add("resumed");
        }
    };
    host->StartRoutine(Z::Run());
    EXPECT_TRUE(g_routineLog.calls.empty());
    Step(0.01);
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "resumed"), 1);
}

TEST_F(RoutineTest, ManyTimedWaitsResumeInDueOrder) {
    // Due after 0.35, 0.65, 0.95, 1.25 and 1.55 s, started longest first. The extra 0.05 puts each
    // between two frames, away from rounding. The 0.35 s wait ends on the 4th step, which is frame
    // 5 because the fixture has already run one.
    for (int i = 5; i >= 1; --i) host->StartRoutine(Timed(i * 0.3f + 0.05f, false));
    for (int i = 0; i < 20; ++i) Step(0.1);
    std::vector<std::string> done;
    for (auto& s : g_routineLog.calls)
        if (s.rfind("done", 0) == 0) done.push_back(s);
    ASSERT_EQ(done.size(), 5u);
    // The first frame at or after each due time, in due order although started the other way round.
    EXPECT_EQ(done, (std::vector<std::string>{"done at 5", "done at 8", "done at 11", "done at 14", "done at 17"}));
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrameWithoutResuming) {
    int tests = 0;
    bool open = false;
    struct W {
        static Routine Run(int& tests, bool& open) {
            // The lambda is a temporary of the co_await expression, so it lives in the routine's
            // frame until the wait ends. Its references lead to the test's own variables.
            co_await WaitUntil([&] {
                ++tests;
                return open;
            });
            g_routineLog.Add("opened");
        }
    };
    host->StartRoutine(W::Run(tests, open));
    // The condition is not tested at the co_await but first in the next frame: three steps make 3
    // tests, and the fourth, which finds it true, makes 4.
    EXPECT_EQ(tests, 0);
    Step(0.01, 3);
    EXPECT_EQ(tests, 3);
    open = true;
    Step(0.01);
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "opened"), 1);
}

TEST_F(RoutineTest, ConditionsThatOwnResourcesAreReleasedOnce) {
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = flag;
    struct W {
        static Routine Run(std::shared_ptr<bool> f) {
            auto ready = [f] { return *f; };  // owns a resource: named, so the wait holds it by reference
            co_await WaitUntil(ready);
            g_routineLog.Add("condition met");
        }
    };
    host->StartRoutine(W::Run(flag));
    Step(0.01);
    *flag = true;
    // From here only the routine keeps the bool alive, through its parameter and the copy captured
    // in ready. A leaked frame, or a copy kept elsewhere, would stop watch from expiring.
    flag.reset();
    Step(0.01);
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "condition met"), 1);
    EXPECT_TRUE(watch.expired());
}

Routine Child(int& steps) {
    Guard g{"child"};
    g_routineLog.Add("child start");
    co_await NextFrame();
    ++steps;
    g_routineLog.Add("child end");
}

// The child runs up to its own wait within the parent's first step. The parent goes on only once
// the child's body has ended and its locals are gone, and the 10 s wait then keeps the parent
// alive for the test to look at.
Routine Parent(int& steps) {
    Guard g{"parent"};
    co_await Child(steps);
    g_routineLog.Add("parent after child");
    co_await WaitForSeconds(10);
    g_routineLog.Add("never");
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
    int steps = 0;
    auto h = host->StartRoutine(Parent(steps));
    EXPECT_EQ(g_routineLog.calls, (std::vector<std::string>{"child start"}));
    Step(0.001);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(g_routineLog.calls, (std::vector<std::string>{"child start", "Update", "child end", "child destroyed", "parent after child", "LateUpdate"}));
    EXPECT_TRUE(host->IsRunning(h));
}

TEST_F(RoutineTest, StoppingDestroysFramesAndRunsLocalDestructors) {
    int steps = 0;
    auto h = host->StartRoutine(Parent(steps));
    // Frames go from the inside out: the child's guard fires before the parent's, both without
    // another frame being stepped.
    host->StopRoutine(h);
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_EQ(g_routineLog.calls, (std::vector<std::string>{"child start", "child destroyed", "parent destroyed"}));
    g_routineLog.Clear();
    Step(0.01, 3);
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "child end"), 0);
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
    host->StartRoutine(Timed(1, false), "fade");
    host->StartRoutine(Timed(1, false), "other");
    // The explicit string_view selects the stop by name rather than by handle. The 1.5 s that
    // follow would finish both 1 s waits, so a single done line shows that only one was stopped.
    host->StopRoutine(std::string_view("fade"));
    Step(0.3, 5);
    EXPECT_EQ(std::count_if(g_routineLog.calls.begin(), g_routineLog.calls.end(), [](auto& s) { return s.rfind("done", 0) == 0; }), 1);
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    struct S {
        static Routine Run(Host* h) {
            Guard g{"self"};
            // A frame cannot be destroyed while its own code is running on it, so the stop takes
            // effect at the co_await below. All of this happens inside StartRoutine, before the
            // test steps a frame.
            h->StopAllRoutines();
            g_routineLog.Add("still running");
            co_await NextFrame();
            g_routineLog.Add("never");
        }
    };
    host->StartRoutine(S::Run(host));
    EXPECT_EQ(g_routineLog.calls, (std::vector<std::string>{"still running", "self destroyed"}));
    Step(0.01);
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "never"), 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButDisablingDoesNot) {
    int steps = 0;
    struct Counter {
        static Routine Run(int& n) {
            for (;;) {
                ++n;
                co_await NextFrame();
            }
        }
    };
    host->StartRoutine(Counter::Run(steps));
    host->SetEnabled(false);
    Step(0.01, 2);
    EXPECT_EQ(steps, 3);
    host->gameObject().SetActive(false);
    Step(0.01, 2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Engine::Current().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    struct E {
        static Routine Run() {
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    auto h = host->StartRoutine(E::Run());
    // Due in the same frame as the throw, so its done line shows that the exception did not keep
    // other routines from resuming.
    host->StartRoutine(Timed(0.05f, false));
    Step(0.1);
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_EQ(std::count_if(g_routineLog.calls.begin(), g_routineLog.calls.end(), [](auto& s) { return s.rfind("done", 0) == 0; }), 1);
}

// One routine stops another that waits on the same kind of wait and is due in the same pass, then
// starts a new routine (which takes the stopped one's place) waiting the same way.
enum class WaitKind { NextFrame, GameTime, GameTimeFar, RealTime, Until, EndOfFrame, FixedStep };

Routine WaitOnce(WaitKind kind, const bool& open) {
    switch (kind) {
    case WaitKind::NextFrame: co_await NextFrame(); break;
    case WaitKind::GameTime: co_await WaitForSeconds(0.05); break;
    case WaitKind::GameTimeFar: co_await WaitForSeconds(2.0); break;
    case WaitKind::RealTime: co_await WaitForRealSeconds(0.05); break;
    case WaitKind::Until: co_await WaitUntil([&open] { return open; }); break;
    case WaitKind::EndOfFrame: co_await WaitForEndOfFrame(); break;
    case WaitKind::FixedStep: co_await WaitForFixedUpdate(); break;
    }
}

Routine Victim(WaitKind kind, const bool& open) {
    Guard g{"victim"};
    co_await WaitOnce(kind, open);  // nested, so the innermost frame is the one waiting
    g_routineLog.Add("victim resumed");
}

Routine Replacement(WaitKind kind, const bool& open) {
    co_await WaitOnce(kind, open);
    g_routineLog.Add("replacement resumed");
}

// The killer starts before there is a victim, so it takes the handle by reference and reads it
// only after its wait, when the test has filled it in.
Routine Killer(WaitKind kind, const bool& open, Host* host, const RoutineHandle& victim) {
    co_await WaitOnce(kind, open);
    host->StopRoutine(victim);
    host->StartRoutine(Replacement(kind, open));
    g_routineLog.Add("killer done");
}

class StopDuringPassTest : public RoutineTest, public ::testing::WithParamInterface<WaitKind> {};

TEST_P(StopDuringPassTest, StoppedRoutineNeverResumesAndItsPlaceIsReusable) {
    bool open = false;
    RoutineHandle victim;
    // Started first so that it comes first in the pass; the other way round, the victim would
    // resume before it could be stopped.
    host->StartRoutine(Killer(GetParam(), open, host, victim));
    victim = host->StartRoutine(Victim(GetParam(), open));
    open = true;
    // Killer and replacement wait one after the other, so the 2 s case needs 4 s, the whole of
    // these 40 frames.
    for (int i = 0; i < 40; ++i) Step(0.1);
    auto count = [](const char* what) { return std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), what); };
    EXPECT_EQ(count("killer done"), 1);
    // The guard would fire on a normal end too; the next check shows that it was the stop that set
    // it off.
    EXPECT_EQ(count("victim destroyed"), 1);
    EXPECT_EQ(count("victim resumed"), 0);
    EXPECT_EQ(count("replacement resumed"), 1);
    EXPECT_EQ(Engine::Current().routines().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Waits, StopDuringPassTest,
                         ::testing::Values(WaitKind::NextFrame, WaitKind::GameTime, WaitKind::GameTimeFar, WaitKind::RealTime,
                                           WaitKind::Until, WaitKind::EndOfFrame, WaitKind::FixedStep));

TEST_F(RoutineTest, RoutineStoppingTheOneThatStartedItEndsThatOneAtItsNextWait) {
    struct S {
        static Routine StopsStarter(Host* h, const RoutineHandle& starter) {
            // Runs inside the starter's own call to StartRoutine, so the routine being stopped is
            // still on the call stack and carries on to its next wait.
            h->StopRoutine(starter);
            co_await NextFrame();
            g_routineLog.Add("started one continues");
        }
        static Routine Starter(Host* h, const RoutineHandle& self) {
            Guard g{"starter"};
            // self refers to a handle that the test assigns when StartRoutine returns. Waiting
            // here puts its first use after that assignment.
            co_await NextFrame();
            h->StartRoutine(StopsStarter(h, self));
            g_routineLog.Add("starter after start");
            co_await NextFrame();
            g_routineLog.Add("never");
        }
    };
    RoutineHandle starter;
    starter = host->StartRoutine(S::Starter(host, starter));
    Step(0.01, 3);
    auto at = [](const char* what) { return std::find(g_routineLog.calls.begin(), g_routineLog.calls.end(), what) - g_routineLog.calls.begin(); };
    EXPECT_LT(at("starter after start"), at("starter destroyed"));
    EXPECT_LT(at("starter destroyed"), at("started one continues"));
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "never"), 0);
    EXPECT_FALSE(host->IsRunning(starter));
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutineEndsIt) {
    RoutineHandle self;
    struct S {
        static Routine Run(Host* h, const RoutineHandle& me) {
            Guard g{"waiter"};
            // The condition lives in the frame of the routine it stops, so that frame has to last
            // until the call returns, and the true result must not resume it. me is already set,
            // as the condition is first tested a frame after the start.
            co_await WaitUntil([h, &me] {
                h->StopRoutine(me);
                return true;
            });
            g_routineLog.Add("never");
        }
    };
    self = host->StartRoutine(S::Run(host, self));
    Step(0.01, 2);
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "waiter destroyed"), 1);
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "never"), 0);
    EXPECT_FALSE(host->IsRunning(self));
}

TEST_F(RoutineTest, StopAllStopsEveryRoutineEvenWhenADestructorStopsAnother) {
    // Stops another routine from a destructor, so the set of running routines changes while
    // StopAllRoutines is still working through it. The handle is held by pointer and read only
    // then.
    struct StopsOnDestruction {
        Host* host;
        const RoutineHandle* other;
        ~StopsOnDestruction() { host->StopRoutine(*other); }
    };
    struct S {
        static Routine Counter(const char* name) {
            for (;;) {
                co_await NextFrame();
                g_routineLog.Add(name);
            }
        }
        static Routine Stopper(Host* h, const RoutineHandle* other) {
            StopsOnDestruction s{h, other};
            co_await WaitForSeconds(100);
        }
    };
    host->StartRoutine(S::Counter("last"));
    RoutineHandle middle = host->StartRoutine(S::Counter("middle"));
    host->StartRoutine(S::Stopper(host, &middle));  // the newest, so stopped first
    // The stopper goes first and its destructor takes away middle, the next in line. A pass that
    // had already picked middle as its next one could break off there and leave last running.
    host->StopAllRoutines();
    Step(0.01, 2);
    EXPECT_EQ(std::count(g_routineLog.calls.begin(), g_routineLog.calls.end(), "last"), 0);
    EXPECT_EQ(Engine::Current().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatEndsInItsFirstStepIsNotRunning) {
    struct S {
        static Routine Run() {
            g_routineLog.Add("ran");
            co_return;
        }
    };
    auto h = host->StartRoutine(S::Run());
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_EQ(Engine::Current().routines().runningCount(), 0u);
}

}  // namespace
