// Tween timing on the stepped clock: delays, end values, eases, time scale, completion, kills, targets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_module.h"
#include "engine/audio/mixer.h"
#include "engine/core/assets.h"
#include "engine/core/time.h"
#include "engine/register.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
namespace tw = engine::tween;

namespace {

// Drives the tween engine on a clock moved by hand and checks three things: the values its setters
// write, how often completions run, and which handles stay alive. A typical test makes a tween,
// calls Step with a frame length and an optional frame count, then compares the result with a
// value worked out from the elapsed time. The fixture sets up the tween module before each test
// body and holds one float that the Linear helper animates. Two parameterised suites run loop
// shapes and ease curves from tables. The last test starts from the standard module list instead,
// so its order of set-up differs.
class TweenTest : public test::EngineTest {
protected:
    TweenTest() {
        tw::Setup();
        // Several tests step a whole second in one frame, so a limit below 1 would cut those
        // frames short and break their sums.
        engine_->clock().maximumDeltaTime = 1.0f;  // lets the tables below step in half seconds
    }

    // A tween of `value` to `end`, linear unless told.
    tw::Tween Linear(float end, float duration) {
        // Both lambdas reach the fixture's field through `this`, so tweens from two calls write
        // the same float. The explicit ease matters because the default is OutQuad, which would
        // give 0.75 at half time instead of 0.5.
        return tw::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(tw::Ease::Linear);
    }
    float value = 0;
};

TEST_F(TweenTest, DelayHoldsTheValueThenTheTweenEndsExactlyOnItsEndValue) {
    value = 2;
    int completions = 0;
    // The handle is kept to watch the tween's life: 0.5 s of delay plus 1 s of running, so it dies
    // in the frame that reaches 1.5 s.
    tw::Tween t = Linear(10, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    Step(0.25);     // within the delay: nothing written
    EXPECT_FLOAT_EQ(value, 2);
    value = 6;      // the start is read when the delay ends, not when the tween was made
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 6);
    // Half the duration has run since the delay ended: 6 + (10 - 6) * 0.5 = 8. A start read at
    // creation would give 2 + (10 - 2) * 0.5 = 6.
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_TRUE(t.active());
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 9);
    EXPECT_EQ(completions, 0);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.active());
    // Moved off the end value so that a late write of 10 would show.
    value = 3;
    Step(0.25, 4);
    EXPECT_FLOAT_EQ(value, 3);  // nothing writes after the end
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AnOvershootingFrameLandsOnTheEndValue) {
    Linear(1, 1.0f);
    // Three frames of 0.3 s make 0.9. The fourth would reach 1.2, past the duration, and has to be
    // held at 1.
    Step(0.3, 3);
    EXPECT_NEAR(value, 0.9f, 1e-5f);
    Step(0.3);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, ZeroDurationJumpsOnTheNextFrame) {
    int completions = 0;
    Linear(5, 0).OnComplete([&] { ++completions; });
    // Making the tween writes nothing, even with no duration; the write and the completion both
    // belong to the next frame.
    EXPECT_FLOAT_EQ(value, 0);
    Step();
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingOnTheNextOne) {
    class Starter : public Behaviour {
    public:
        float v = 0;
        tw::Tween t;
        void Update() override {
            // The guard keeps the second frame from replacing the running tween. Were the creating
            // frame's 0.5 s counted, v would already be 0.5 after the first step.
            if (!t) t = tw::To([this] { return v; }, [this](float x) { v = x; }, 1.0f, 1.0f).SetEase(tw::Ease::Linear);
        }
    };
    auto* s = CreateGameObject("s")->AddComponent<Starter>();
    Step(0.5);
    EXPECT_FLOAT_EQ(s->v, 0);
    Step(0.5);
    EXPECT_FLOAT_EQ(s->v, 0.5f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    tw::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(tw::Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time; otherwise it is the twin of the one above.
    tw::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(tw::Ease::Linear).SetUpdate(true);
    Step(0.25);
    Time::SetTimeScale(0);
    Step(0.25, 2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    Time::SetTimeScale(0.5f);
    // The scaled tween gains 0.5 * 0.5 = 0.25 and reaches 0.5. The unscaled one gains the full
    // 0.5, which takes it from 0.75 to 1.25, held at 1.
    Step(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, KillSkipsTheCompletionAndCompleteJumpsToTheEnd) {
    int killedCalls = 0, completedCalls = 0;
    float other = 0;
    tw::Tween killed = Linear(1, 1.0f).OnComplete([&] { ++killedCalls; });
    // The 3 s delay is longer than all the time stepped here, so only Complete() can bring this
    // tween to its end.
    tw::Tween completed =
        tw::To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f).SetDelay(3).OnComplete([&] { ++completedCalls; });
    Step(0.5);
    killed.Kill();
    completed.Complete();  // still in its delay: it starts and ends at once
    EXPECT_FALSE(killed.active());
    EXPECT_FALSE(completed.active());
    EXPECT_FLOAT_EQ(other, 4);
    EXPECT_EQ(completedCalls, 1);
    // One more second would have finished the killed tween; its value stays at the 0.5 it had when
    // killed.
    Step(0.5, 2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
    completed.Complete();  // a dead handle does nothing
    EXPECT_EQ(completedCalls, 1);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetsTweens) {
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b");
    float va = 0, vb = 0, vc = 0;
    tw::To([&] { return va; }, [&](float v) { va = v; }, 1.0f, 1.0f).SetTarget(*a);
    // A second tween on the same target, so the count of 2 below is of tweens, not of objects.
    tw::To([&] { return va; }, [&](float v) { va = v; }, 1.0f, 2.0f).SetTarget(*a);
    tw::To([&] { return vb; }, [&](float v) { vb = v; }, 1.0f, 1.0f).SetTarget(*b);
    tw::To([&] { return vc; }, [&](float v) { vc = v; }, 1.0f, 1.0f);
    Step(0.25);
    EXPECT_EQ(tw::CountTweensOf(a->id()), 2);
    EXPECT_EQ(tw::KillTweensOf(*a), 2);
    EXPECT_EQ(tw::CountTweensOf(a->id()), 0);
    float frozen = va;
    // Brings the total to 1.25 s, enough for the tween on b and the one without a target to end,
    // while va must not move.
    Step(1.0);
    EXPECT_FLOAT_EQ(va, frozen);
    EXPECT_FLOAT_EQ(vb, 1);
    EXPECT_FLOAT_EQ(vc, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSilently) {
    // The animated value lives inside the component, so a setter call after destruction would
    // write to freed memory.
    struct Holder : public Component {
        float v = 0;
    };
    GameObject* go = CreateGameObject("held");
    auto* h = go->AddComponent<Holder>();
    int setterCalls = 0, completions = 0;
    tw::Tween t = tw::To([h] { return h->v; }, [h, &setterCalls](float x) {
                                  h->v = x;
                                  ++setterCalls;
                              }, 1.0f, 1.0f)
                      .SetTarget(*h)
                      .OnComplete([&] { ++completions; });
    Step(0.25);
    EXPECT_EQ(setterCalls, 1);
    Destroy(go);
    Step(0.25);  // destruction lands at the end of this frame's update phase; the tween ran before it
    EXPECT_EQ(setterCalls, 2);
    Step(0.25, 4);  // the component's memory is gone now; the setter must not run again
    EXPECT_EQ(setterCalls, 2);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillAllStopsEverythingIncludingTweensMadeInCompletions) {
    int chained = 0;
    Linear(1, 0.5f).OnComplete([&] {
        ++chained;
        // Made inside a completion, so it starts counting on the next frame. It begins at 1, where
        // the first tween ended, and reaches 2 half a second later.
        Linear(2, 0.5f).OnComplete([&] { ++chained; });
    });
    Step(0.5);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(tw::ActiveCount(), 1);
    Step(0.5);
    EXPECT_EQ(chained, 2);
    EXPECT_FLOAT_EQ(value, 2);

    Linear(5, 1.0f);
    // One scaled and one unscaled tween, to show that KillAll covers both kinds.
    Linear(6, 2.0f).SetUpdate(true);
    EXPECT_EQ(tw::KillAll(), 2);
    EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionMayKillEverythingAndStartAgain) {
    float other = 0;
    tw::To([&] { return other; }, [&](float v) { other = v; }, 9.0f, 5.0f);
    Linear(1, 0.25f).OnComplete([&] {
        // Runs while the engine is still in the middle of finishing this tween, so the kill and
        // the new tween must not upset the pass that called it.
        tw::KillAll();
        Linear(3, 0.25f).SetEase(tw::Ease::Linear);
    });
    Step(0.25);
    // Only the replacement is left; the 5 s tween, if it had survived, would make this 2.
    EXPECT_EQ(tw::ActiveCount(), 1);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_LT(other, 9.0f);
}

struct LoopCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Total number of runs, not extra repeats: 2 makes a 1 s tween last 2 s. A negative count
    // never ends.
    int loops;
    tw::LoopType type;
    // The finite cases carry one entry more than their run needs, which checks that the last value
    // holds after the end.
    std::vector<float> expected;  // value after each 0.5 s step of a 1 s tween 0 → 1
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheirShape) {
    const LoopCase& c = GetParam();
    int completions = 0;
    Linear(1, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    for (size_t i = 0; i < c.expected.size(); ++i) {
        Step(0.5);
        EXPECT_NEAR(value, c.expected[i], 1e-5f) << "step " << i;
    }
    // Completion comes once for the whole set of loops, not once per loop, and not at all for an
    // endless tween.
    EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
}

// A frame that lands exactly on a loop boundary already shows the next loop, so Restart reads 0 at
// 1 s yet rests at 1 after its last loop. Yoyo with 2 loops ends back at 0. Incremental starts
// each loop where the last one ended, so 3 loops reach 3.
INSTANTIATE_TEST_SUITE_P(All, TweenLoops,
                         ::testing::Values(LoopCase{"Restart", 2, tw::LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
                                           LoopCase{"Yoyo", 2, tw::LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
                                           LoopCase{"Incremental", 3, tw::LoopType::Incremental,
                                                    {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
                                           LoopCase{"YoyoForever", -1, tw::LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every curve starts at 0 and ends at 1; a few known midpoints pin the shapes down.
class Eases : public ::testing::TestWithParam<int> {};

TEST_P(Eases, StartAtZeroAndEndAtOne) {
    auto e = tw::Ease(GetParam());
    EXPECT_FLOAT_EQ(tw::Evaluate(e, 0), 0) << tw::EaseName(e);
    EXPECT_FLOAT_EQ(tw::Evaluate(e, 1), 1) << tw::EaseName(e);
    // Times outside 0 to 1 are held to the nearest end.
    EXPECT_FLOAT_EQ(tw::Evaluate(e, -1), 0) << tw::EaseName(e);
    EXPECT_FLOAT_EQ(tw::Evaluate(e, 2), 1) << tw::EaseName(e);
    // Continuous near the ends: no jump in the last or first hundredth.
    EXPECT_NEAR(tw::Evaluate(e, 0.999f), 1, 0.05f) << tw::EaseName(e);
    EXPECT_NEAR(tw::Evaluate(e, 0.001f), 0, 0.05f) << tw::EaseName(e);
}

// The range runs up to Count, so an ease added before it is tested without a change here. EaseName
// supplies the test names and must therefore give distinct, valid ones.
INSTANTIATE_TEST_SUITE_P(All, Eases, ::testing::Range(0, int(tw::Ease::Count)),
                         [](const auto& info) { return std::string(tw::EaseName(tw::Ease(info.param))); });

TEST(EaseShapes, KnownMidpoints) {
    EXPECT_FLOAT_EQ(tw::Evaluate(tw::Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(tw::Evaluate(tw::Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(tw::Evaluate(tw::Ease::OutQuad, 0.5f), 0.75f);
    // First half of the curve: 2 * 0.25² = 0.125.
    EXPECT_FLOAT_EQ(tw::Evaluate(tw::Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(tw::Evaluate(tw::Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_NEAR(tw::Evaluate(tw::Ease::OutSine, 0.5f), std::sqrt(0.5f), 1e-6f);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(tw::Evaluate(tw::Ease::SmoothStep, 0.25f), 0.15625f);
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, tw::Evaluate(tw::Ease::OutBack, t));
    EXPECT_GT(peak, 1.05f);  // overshoots, then settles on 1
    // InBack dips below its start before it rises, the mirror of OutBack's overshoot.
    EXPECT_LT(tw::Evaluate(tw::Ease::InBack, 0.2f), 0.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tw::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    // 1 - (1 - 0.5)² = 0.75, where a linear tween would give 0.5.
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, FadeDrivesACanvasGroupAndStopsWithIt) {
    GameObject* go = CreateGameObject("fade");
    auto* group = go->AddComponent<ui::CanvasGroup>();
    group->alpha = 0;
    tw::Tween t = tw::Fade(*group, 1, 4).SetDelay(1).SetEase(tw::Ease::Linear);
    // Fade sets the group as target itself, which is what lets KillTweensOf find the tween below.
    EXPECT_EQ(t.target(), group->id());
    // One second of delay and two of the four seconds of fading leave alpha at 0.5.
    Step(1.0, 3);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(tw::KillTweensOf(group), 1);
    Step(1.0, 3);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // Starts from the 0.5 left by the killed fade. On the way down to 0, OutBack would carry alpha
    // below zero.
    tw::Fade(*group, 0, 1).SetEase(tw::Ease::OutBack);
    for (int i = 0; i < 8; ++i) {
        Step(0.125);
        EXPECT_GE(group->alpha, 0.0f);  // the overshoot is clamped into the alpha range
    }
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(TweenTest, PunchAndShakeWanderAndComeBackToWhereTheyStarted) {
    GameObject* go = CreateGameObject("p");
    go->transform().SetLocalScale(Vec3(2));
    go->transform().SetLocalPosition(Vec3(1, 2, 3));
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchoredPosition = Vec2(10, 20);
    tw::PunchScale(go->transform(), Vec3(0.5f), 1.0f, 4, 0.5f);
    tw::ShakePosition(go->transform(), 1.0f, 0.3f, 10, 90, false, true);
    tw::ShakeAnchorPos(*rt, 1.0f, 5.0f, 8, 45, true, false);
    // The largest distances are gathered frame by frame, since the end state alone could not tell
    // a full return from a tween that never moved.
    float maxScale = 0, maxShake = 0, maxAnchor = 0;
    for (int i = 0; i < 32; ++i) {
        // 1/32 is exact in binary, so 32 frames add up to exactly 1 s and all three tweens end in
        // the last one.
        Step(1.0 / 32);
        maxScale = std::max(maxScale, std::fabs(go->transform().localScale().x - 2));
        maxShake = std::max(maxShake, glm::length(go->transform().localPosition() - Vec3(1, 2, 3)));
        Vec2 d = rt->anchoredPosition - Vec2(10, 20);
        maxAnchor = std::max(maxAnchor, glm::length(d));
        EXPECT_EQ(d, glm::round(d)) << "snapping keeps whole offsets";
        // The strength bounds each axis separately, so the length of the offset may be more than
        // 5.
        EXPECT_LE(std::fabs(d.x), 5.0f);
        EXPECT_LE(std::fabs(d.y), 5.0f);
    }
    EXPECT_GT(maxScale, 0.1f);
    EXPECT_LE(maxScale, 0.5f);
    EXPECT_GT(maxShake, 0.05f);
    EXPECT_LE(maxShake, 0.3f + 1e-5f);
    EXPECT_GT(maxAnchor, 1.0f);
    // Compared exactly, without a tolerance: the end must restore the starting values, not come
    // close to them.
    EXPECT_EQ(go->transform().localScale(), Vec3(2));
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(rt->anchoredPosition, Vec2(10, 20));
    EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(TweenTest, ARoutineWaitsForATweenToFinish) {
    class Waiter : public Behaviour {
    public:
        std::vector<float> log;
        float v = 0;
        Routine Run() {
            tw::Tween t = tw::To([this] { return v; }, [this](float x) { v = x; }, 1.0f, 2.0f);
            co_await tw::WaitForCompletion(t);
            log.push_back(Time::GameTime());
        }
    };
    auto* w = CreateGameObject("w")->AddComponent<Waiter>();
    // The routine has to reach its co_await at once, before the first step. Begun inside the first
    // frame, the tween would count from the second and end at 2.5 s, not 2.
    w->StartRoutine(w->Run());
    Step(0.5, 3);
    EXPECT_TRUE(w->log.empty());
    Step(0.5);
    ASSERT_EQ(w->log.size(), 1u);
    EXPECT_FLOAT_EQ(w->log[0], 2.0f);  // resumed in the frame the tween ended
    EXPECT_FLOAT_EQ(w->v, 1);
}

TEST_F(TweenTest, TheHostObjectIsMadeOnceAndSurvivesSceneLoads) {
    GameObject* host = tw::HostObject();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->name(), "[Tweens]");
    EXPECT_EQ(tw::Setup(), host);
    // The reference turns false once its object is destroyed, which the raw pointer could not
    // show.
    Ref<GameObject> ref = host;
    LoadSceneText("Other", R"({"objects": [{"name": "Thing"}]})");
    EXPECT_TRUE(ref);
    EXPECT_EQ(Find("[Tweens]"), ref.get());
    // Tweens keep running across the load.
    Linear(1, 1.0f);
    // Loaded between making the tween and its first frame, so the tween has to outlive the scene
    // change to reach 1.
    LoadSceneText("Again", R"({"objects": []})");
    Step(1.0);
    EXPECT_FLOAT_EQ(value, 1);
    // A destroyed host is made again by the next set-up.
    DestroyImmediate(ref.get());
    EXPECT_EQ(tw::HostObject(), nullptr);
    GameObject* again = tw::Setup();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "[Tweens]");
}

TEST_F(TweenTest, DeadHandlesIgnoreSettingsAndNullHandlesAreDead) {
    tw::Tween none;
    EXPECT_FALSE(none.active());
    none.Kill();
    tw::Tween t = Linear(1, 0.25f);
    Step(0.25);
    EXPECT_FALSE(t.active());
    // Settings on a finished tween must neither revive it nor carry over to a later one.
    t.SetDelay(5).SetLoops(-1).OnComplete([] { FAIL() << "dead tweens never complete"; });
    // The slot is reused by the next tween; the old handle must not reach it.
    tw::Tween next = Linear(2, 1.0f);
    EXPECT_TRUE(next.active());
    EXPECT_FALSE(t.active());
    t.Kill();
    EXPECT_TRUE(next.active());
}

// The standard module list brings the tween and audio passes; setting up afterwards adds nothing twice.
class InstalledModules : public test::EngineTest {};

TEST_F(InstalledModules, DriveTweensAndMixerTransitions) {
    // This fixture does not call tw::Setup() first, so the tween module found below comes from the
    // standard list.
    InstallModules(*engine_, {});
    auto* installed = engine_->Get<tw::TweenModule>();
    ASSERT_NE(installed, nullptr);
    ASSERT_NE(engine_->Get<AudioModule>(), nullptr);
    // Counted before the second set-up; an equal count and the same module pointer afterwards show
    // that nothing was added or replaced.
    const size_t modules = engine_->modulesForHooks().size();
    tw::Setup();
    EXPECT_EQ(engine_->modulesForHooks().size(), modules);
    EXPECT_EQ(engine_->Get<tw::TweenModule>(), installed);

    float v = 0;
    tw::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f);
    // Emptied before the load so the mixer does not come from an earlier test's cache, and again
    // at the end so its changed state is not left for a later one.
    assets::ClearCache();
    auto mixer = LoadAsset<AudioMixer>("audio/master.mixer.json");
    ASSERT_NE(mixer, nullptr);
    mixer->FindSnapshot("Pause").TransitionTo(0.25f);
    // One frame as long as both the tween and the transition, so each must finish within it. The
    // frame limit is not raised in this fixture.
    Step(0.25);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FALSE(mixer->isTransitioning());
    assets::ClearCache();
}

}  // namespace
