// Timed blends: eased midpoints and exact ends for every member, the instant ones, restarts and the
// position exchange; and the movers that run for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "game/world/CameraSolidColorLerpTime.h"
#include "game/world/LightSpectrumLerp.h"
#include "game/world/MaterialLerps.h"
#include "game/world/Movers.h"
#include "game/world/Rotators.h"
#include "game/world/TimedBlend.h"
#include "game/world/TransformLerps.h"
#include "tests/game/world/living_fixture.h"

using namespace engine;
using game::HSBColor;

namespace {

constexpr float kLerpDt = 0.125f;  // exact in binary: elapsed times add up without rounding
// Sixteen steps of kLerpDt, so eight steps are exactly half a blend.
constexpr float kSeconds = 2;

// One blend under test: made by make(), which returns how far the value has gone (0 start, 1 end) and
// whether it sits exactly on the configured end value.
struct LerpProbe {
    // Both functions look the value up afresh on each call, so one probe can be read before,
    // during and after the blend.
    std::function<float()> progress;
    std::function<bool()> atEnd;
    // Blends that begin when they start take their first step inside the first fixed step (0.02 s).
    float firstStep = kLerpDt;
};
struct LerpBlendCase {
    const char* name;
    std::function<LerpProbe(float seconds)> make;
    // Prints the member's name for a failing case, as a std::function has no readable form of its
    // own.
    friend void PrintTo(const LerpBlendCase& c, std::ostream* os) { *os << c.name; }
};

class TimedBlendTest : public test::LivingTest, public ::testing::WithParamInterface<LerpBlendCase> {};

// The angle-to-factor inverse of the normalised blend from identity to a quarter turn about y.
float QuarterTurnFactor(const Quat& q) {
    const float theta = 2 * std::atan2(std::fabs(q.y), std::fabs(q.w));
    const float s = std::sin(kPi / 4), c = std::cos(kPi / 4), k = std::tan(theta / 2);
    return k / (s + k * (1 - c));
}

std::vector<LerpBlendCase> BlendCases() {
    return {
        {"CameraSolidColorLerpTime",
         [](float seconds) {
             Camera* cam = test::MainCamera();
             // Hue and saturation match the end colour, so brightness alone moves, from 0.2 to 1;
             // the probe takes off 0.2 and divides by the span of 0.8.
             cam->backgroundColor = HSBColor(0.3f, 1, 0.2f).ToColor();
             const Color end = HSBColor(0.3f, 1, 1).ToColor();
             // Fields are set inside the builder so that the component has its duration and end
             // value before it begins. The zero-second cases, which must be finished when make()
             // returns, depend on that.
             test::Build("Lerp", [&](GameObject& go) {
                 auto* c = go.AddComponent<game::CameraSolidColorLerpTime>();
                 c->Seconds = seconds;
                 c->Color2 = end;
             });
             Ref<Camera> ref(cam);
             return LerpProbe{[ref] { return (HSBColor::FromColor(ref->backgroundColor).b - 0.2f) / 0.8f; },
                          [ref, end] { return ref->backgroundColor == end; }};
         }},
        {"MaterialColorLerpTime",
         [](float seconds) {
             GameObject* go = test::Build("Quad", [&](GameObject& o) {
                 test::AddRenderer(o);
                 auto* c = o.AddComponent<game::MaterialColorLerpTime>();
                 c->Seconds = seconds;
                 // Red runs from 0 to 1, so the red channel is the progress itself; the end check
                 // compares all channels.
                 c->startColor = Color(0, 0, 0, 1);
                 c->endColor = Color(1, 0.5f, 0.25f, 1);
             });
             Ref<MeshRenderer> r(go->GetComponent<MeshRenderer>());
             return LerpProbe{[r] { return r->material()->color().r; },
                          [r] { return r->material()->color() == Color(1, 0.5f, 0.25f, 1); }};
         }},
        {"MaterialLerpTime",
         [](float seconds) {
             // The second material is a copy of the first, so the two differ in colour alone, and
             // green from 0 to 1 gives the progress.
             auto a = std::make_shared<Material>(Shader::Find("Unlit/Color")), b = std::make_shared<Material>(*a);
             a->SetColor(Color(0, 0, 0, 1));
             b->SetColor(Color(0, 1, 0, 1));
             GameObject* go = test::Build("Quad", [&](GameObject& o) {
                 test::AddRenderer(o);
                 auto* c = o.AddComponent<game::MaterialLerpTime>();
                 c->Seconds = seconds;
                 c->material1 = a;
                 c->material2 = b;
             });
             Ref<MeshRenderer> r(go->GetComponent<MeshRenderer>());
             // Reads the renderer's own material if it has one and the shared one otherwise, so
             // the probe works whether the blend writes to an instance or puts a shared material
             // in place.
             return LerpProbe{[r] { return r->hasInstance() ? r->material()->color().g : r->sharedMaterial()->color().g; },
                          [r] { return (r->hasInstance() ? r->material() : r->sharedMaterial().get())->color() == Color(0, 1, 0, 1); }};
         }},
        {"MaterialPropertyLerpTime",
         [](float seconds) {
             GameObject* go = test::Build("Quad", [&](GameObject& o) {
                 test::AddRenderer(o);
                 auto* c = o.AddComponent<game::MaterialPropertyLerpTime>();
                 c->Seconds = seconds;
                 c->FloatName = "_Blend";
                 // The start is taken from startValue and not from the material, so the value runs
                 // from 2 to 6 and a reading of 4 means halfway.
                 c->GetStartValue = false;
                 c->startValue = 2;
                 c->endValue = 6;
             });
             Ref<MeshRenderer> r(go->GetComponent<MeshRenderer>());
             return LerpProbe{[r] { return (r->material()->GetFloat("_Blend") - 2) / 4; }, [r] { return r->material()->GetFloat("_Blend") == 6; }};
         }},
        {"PositionLerpOverTime",
         [](float seconds) {
             GameObject* go = test::Build("Mover", [&](GameObject& o) {
                 auto* c = o.AddComponent<game::PositionLerpOverTime>();
                 c->Seconds = seconds;
                 // The object starts at the origin, so x / 8 is the progress; 8 is a power of two
                 // and the division adds no rounding.
                 c->TargetPosition = {8, 0, 0};
             });
             Ref<GameObject> g(go);
             return LerpProbe{[g] { return g->transform().localPosition().x / 8; }, [g] { return g->transform().localPosition() == Vec3(8, 0, 0); }};
         }},
        {"RotationLerpTime",
         [](float seconds) {
             GameObject* go = test::Build("Turner", [&](GameObject& o) {
                 auto* c = o.AddComponent<game::RotationLerpTime>();
                 c->Seconds = seconds;
                 c->TargetRotation = {0, 90, 0};
             });
             Ref<GameObject> g(go);
             // The end is checked by angle with a small tolerance, not by equality, since the
             // blended quaternion is normalised. The third value replaces firstStep: this blend
             // has gone only one fixed step after the first frame.
             return LerpProbe{[g] { return QuarterTurnFactor(g->transform().localRotation()); },
                          [g] { return math::Angle(g->transform().localRotation(), math::Euler(0, 90, 0)) < 1e-3f; }, Time::FixedDeltaTime()};
         }},
        {"ScaleOverTime",
         [](float seconds) {
             GameObject* go = test::Build("Grower", [&](GameObject& o) {
                 auto* c = o.AddComponent<game::ScaleOverTime>();
                 c->Seconds = seconds;
                 c->endScale = {3, 3, 3};
             });
             Ref<GameObject> g(go);
             // Scale starts at 1 and ends at 3, hence minus 1 and half.
             return LerpProbe{[g] { return (g->transform().localScale().x - 1) / 2; }, [g] { return g->transform().localScale() == Vec3(3); }};
         }},
    };
}

// Most blends take fifteen checked steps, up to 1.875 s, and the sixteenth lands on 2 s. The
// rotation begins at 0.02 s, so it takes sixteen, up to 1.895 s, and the next passes the end at
// 2.02 s. In both cases the loop stops exactly one step short of the end, which is why atEnd() has
// to be false throughout it and true after one more.
TEST_P(TimedBlendTest, EasesThroughTheMiddleAndEndsExactlyOnTheEndValue) {
    LerpProbe p = GetParam().make(kSeconds);
    float elapsed = p.firstStep;
    for (; elapsed < kSeconds; elapsed += kLerpDt) {
        Step(kLerpDt);
        EXPECT_NEAR(p.progress(), Eased(elapsed / kSeconds), 2e-4f) << "after " << elapsed << " s";
        EXPECT_FALSE(p.atEnd());
    }
    Step(kLerpDt);
    EXPECT_TRUE(p.atEnd());
    // Another second of frames: a blend that kept counting past its duration would overshoot or
    // start over here.
    Step(kLerpDt, 8);
    EXPECT_TRUE(p.atEnd()) << "the value moved after the blend ended";
}

TEST_P(TimedBlendTest, StandsStillWhileTheGameIsPaused) {
    LerpProbe p = GetParam().make(kSeconds);
    Step(kLerpDt, 4);
    const float before = p.progress();
    // The frames go on while the time scale is 0, so a blend that counted frames or unscaled time
    // would move.
    Time::SetTimeScale(0);
    Step(kLerpDt, 10);
    EXPECT_FLOAT_EQ(p.progress(), before);
    Time::SetTimeScale(1);
    // Four steps before the pause and thirteen after make seventeen. Sixteen would do for most
    // blends, but the rotation, with its short first step, is only at 1.895 s by then and needs
    // the seventeenth.
    Step(kLerpDt, 13);
    EXPECT_TRUE(p.atEnd());
}

INSTANTIATE_TEST_SUITE_P(Members, TimedBlendTest, ::testing::ValuesIn(BlendCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The members marked instant when 0 show their end value from the first frame and switch themselves off.
class InstantBlendTest : public TimedBlendTest {};

TEST_P(InstantBlendTest, ZeroSecondsShowsTheEndValueAtOnceAndDisables) {
    LerpProbe p = GetParam().make(0);
    // Checked before any Step: the end value has to be there as soon as the object is built, so
    // that no frame shows the start value.
    EXPECT_TRUE(p.atEnd());
    Step(kLerpDt, 3);
    EXPECT_TRUE(p.atEnd());
    // The probe does not hand out its component, so the scene is searched for the four instant
    // types; the one this case built is expected to be disabled.
    ForEachComponent([](Component& c) {
        if (dynamic_cast<game::ScaleOverTime*>(&c) || dynamic_cast<game::MaterialColorLerpTime*>(&c) ||
            dynamic_cast<game::MaterialPropertyLerpTime*>(&c) || dynamic_cast<game::MaterialLerpTime*>(&c)) {
            EXPECT_FALSE(c.enabled()) << c.type().name;
        }
    }, true);
}

// Picks the cases by name from the full list, so their set-up is written once. The camera colour,
// position and rotation blends are left out, as they are not marked instant.
INSTANTIATE_TEST_SUITE_P(Members, InstantBlendTest, ::testing::ValuesIn([] {
                             std::vector<LerpBlendCase> out;
                             const std::set<std::string> instant = {"ScaleOverTime", "MaterialColorLerpTime", "MaterialPropertyLerpTime",
                                                                    "MaterialLerpTime"};
                             for (LerpBlendCase& c : BlendCases())
                                 if (instant.count(c.name)) out.push_back(c);
                             return out;
                         }()),
                         [](const auto& info) { return std::string(info.param.name); });

using BlendBehaviourTest = test::LivingTest;

TEST_F(BlendBehaviourTest, EnablingAgainHalfwayRestartsFromTheHalfBlendedColourForTheFullDuration) {
    GameObject* go = test::Build("Quad", [](GameObject& o) {
        test::AddRenderer(o, Color(0, 0, 0, 1));
        auto* c = o.AddComponent<game::MaterialColorLerpTime>();
        c->Seconds = kSeconds;
        // The start colour is read from the renderer at each enabling and overwrites startColor;
        // this is what makes the restart begin at the half-blended colour.
        c->GetStartColorFromTarget = true;
        c->endColor = Color(1, 1, 1, 1);
    });
    auto* lerp = go->GetComponent<game::MaterialColorLerpTime>();
    Material* m = go->GetComponent<MeshRenderer>()->material();
    Step(kLerpDt, 8);
    const float half = m->color().r;
    EXPECT_NEAR(half, 0.5f, 1e-5f);
    // Enabled between frames: the first step at once takes the last frame's duration.
    lerp->SetEnabled(false);
    // Off and on between two frames. The step taken at once counts 0.125 s, so seven more frames
    // reach 1 s, the middle of the new blend: from 0.5 towards 1 that is 0.75. Seven more reach
    // 1.875 s, still short of the end, and the last one reaches 2 s.
    lerp->SetEnabled(true);
    EXPECT_FLOAT_EQ(lerp->startColor.r, half);
    Step(kLerpDt, 7);
    EXPECT_NEAR(m->color().r, half + (1 - half) * 0.5f, 1e-5f);
    Step(kLerpDt, 7);
    EXPECT_LT(m->color().r, 1.0f) << "a restart takes the whole duration again";
    Step(kLerpDt);
    EXPECT_EQ(m->color(), Color(1, 1, 1, 1));
}

TEST_F(BlendBehaviourTest, PositionTargetAsStartJumpsThereAndTravelsBackToTheAuthoredPlaceOnFlaggedAxesOnly) {
    GameObject* go = test::Build("Mover", [](GameObject& o) {
        o.transform().SetLocalPosition({1, 2, 3});
        auto* c = o.AddComponent<game::PositionLerpOverTime>();
        c->Seconds = kSeconds;
        // Swaps the roles of the two places: the object jumps to TargetPosition and the place it
        // was authored at, (1, 2, 3), becomes the destination.
        c->TargetPositionAsStart = true;
        c->TargetPosition = {9, 9, 9};
        c->UpdateY = false;
    });
    auto* lerp = go->GetComponent<game::PositionLerpOverTime>();
    // At once at the configured spot, except on the axis left alone.
    EXPECT_VEC3_NEAR(go->transform().localPosition(), Vec3(9, 9, 9), 1e-5f);
    Step(kLerpDt, 8);
    // Halfway, x is (9 + 1) / 2 = 5 and z is (9 + 3) / 2 = 6. UpdateY = false holds back the
    // travel along y but not the jump, so y stays at 9 and does not return to 2.
    EXPECT_VEC3_NEAR(go->transform().localPosition(), Vec3(5, 9, 6), 1e-4f);
    Step(kLerpDt, 8);
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 9, 3));
    // The exchange happens again on the next enabling: from where it stands to where it stands.
    lerp->SetEnabled(false);
    lerp->SetEnabled(true);
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 9, 3));
    Step(kLerpDt, 16);
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 9, 3));
}

class RotationFrameRateTest : public test::LivingTest, public ::testing::WithParamInterface<float> {};

// The duration is not a whole number of frames for 1/7 s or 0.3 s, so the last step overshoots and
// the factor has to be capped at 1 for the target to be met exactly.
TEST_P(RotationFrameRateTest, EndsExactlyOnTheTargetWhateverTheFrameRate) {
    GameObject* go = test::Build("Turner", [](GameObject& o) {
        auto* c = o.AddComponent<game::RotationLerpTime>();
        c->Seconds = 1.3f;
        c->OverrideInitialRotation = true;
        c->InitialRotation = {0, 45, 0};
        c->TargetRotation = {10, 200, 30};
    });
    EXPECT_EQ(go->transform().localRotation(), Quat(1, 0, 0, 0)) << "nothing moves before it starts";
    const float dt = GetParam();
    Step(dt);
    // One frame first, to show that the blend has not jumped to its target at the start.
    EXPECT_NE(go->transform().localRotation(), math::Euler(10, 200, 30));
    // Rounded up so that the frames cover the full 1.3 s: five frames of 0.3 s are 1.5 s, ten of
    // 1/7 s about 1.43 s. The frame already taken comes on top of these.
    Step(dt, int(std::ceil(1.3f / dt)));
    // The blend writes normalised quaternions, so the expected value is normalised too; without
    // that the exact comparison could fail on the last bit.
    const Quat target = glm::normalize(math::Euler(10, 200, 30));
    EXPECT_EQ(go->transform().localRotation(), target);
    EXPECT_EQ(go->GetComponent<game::RotationLerpTime>()->LerpFloat, 1.0f);
    Step(dt, 5);
    EXPECT_EQ(go->transform().localRotation(), target);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RotationFrameRateTest, ::testing::Values(1.0f / 60, 1.0f / 7, 0.3f));

// --- The movers ---

using MoverTest = test::LivingTest;

TEST_F(MoverTest, PingPongSweepsTheFlaggedAxesEasedAndComesBackEveryTwoOverSpeedSeconds) {
    struct Case {
        bool fromActual;
        float lo, hi;
    };
    // The same range of 2 is laid out in two ways around the starting x of 4: centred on it, from
    // 3 to 5, or beginning at it, from 4 to 6.
    for (const Case c : {Case{false, 3, 5}, Case{true, 4, 6}}) {
        GameObject* go = test::Build("Swing", [&](GameObject& o) {
            o.transform().SetLocalPosition({4, 7, -1});
            auto* p = o.AddComponent<game::PingPongMovement>();
            p->X = true;
            p->XRange = 2;
            p->PingPongFromActualPosition = c.fromActual;
        });
        // The sweep's phase is 0 on this frame, so the object shows the low end, whatever the game
        // time is when the second case is built.
        Step(0.025f);  // starts: the clock counts from this frame
        EXPECT_NEAR(go->transform().localPosition().x, c.lo, 1e-4f);
        struct Sample {
            int frames;
            float p;  // folded phase after that many more frames of 0.025 s
        };
        // The samples add up, each going on from the one before. Four frames are 0.1 s and half a
        // sweep, so a sweep takes 0.2 s and there and back 0.4 s, or sixteen frames. The first
        // four samples make one full round; the last goes up again, which shows that the motion
        // repeats.
        for (const Sample s : {Sample{4, 0.5f}, Sample{4, 1.0f}, Sample{4, 0.5f}, Sample{4, 0.0f}, Sample{8, 1.0f}}) {
            Step(0.025f, s.frames);
            const Vec3 pos = go->transform().localPosition();
            EXPECT_NEAR(pos.x, c.lo + (c.hi - c.lo) * Eased(s.p), 1e-3f) << "fromActual " << c.fromActual << " phase " << s.p;
            EXPECT_FLOAT_EQ(pos.y, 7);
            EXPECT_FLOAT_EQ(pos.z, -1);
        }
        // Removed at once so that the second case runs with its own object alone.
        DestroyImmediate(go);
    }
}

TEST_F(MoverTest, LightSpectrumReachesEachColourOnItsBeatAndComesRoundAgain) {
    GameObject* lamp = CreateGameObject("Lamp");
    auto* light = lamp->AddComponent<Light>();
    const std::vector<Color> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    test::Build("Spectrum", [&](GameObject& o) {
        auto* s = o.AddComponent<game::LightSpectrumLerp>();
        s->lights = {light};
        s->colors = colours;
        s->startColor = Color(1, 1, 1, 1);
    });
    // The light comes closest to colour k once per leg of 3 s (within a frame), and to colour 0 again 12 s on.
    auto closestTime = [&](const Color& target, float from, float to) {
        float best = 1e9f, when = -1;
        for (float t = from; t < to; t += 1.0f / 60) {
            Step(1.0 / 60);
            const float d = std::fabs(light->color.r - target.r) + std::fabs(light->color.g - target.g) + std::fabs(light->color.b - target.b);
            if (d < best) best = d, when = Time::GameTime();
        }
        // Without this, the nearest moment would be returned even for a colour the light never
        // came close to.
        EXPECT_LT(best, 0.05f);
        return when;
    };
    // The first leg goes from the start colour to colour 0, so colour k is due at 3 * (k + 1) s.
    // Four colours make a round of 12 s, which brings colour 0 back at 15 s. The plain six seconds
    // of frames take the clock from 7.5 to 13.5, where the last search begins.
    EXPECT_NEAR(closestTime(colours[0], 0, 4.5f), 3.0f, 0.05f);
    EXPECT_NEAR(closestTime(colours[1], 4.5f, 7.5f), 6.0f, 0.05f);
    Step(1.0 / 60, 60 * 6);
    EXPECT_NEAR(closestTime(colours[0], 13.5f, 16.5f), 15.0f, 0.05f);
}

TEST_F(MoverTest, MoveTowardsStopsInsideTheNecessaryDistanceAndGetsItsSpeedBack) {
    GameObject* go = test::Build("Walker", [](GameObject& o) { o.AddComponent<game::MoveTowards>()->moveSpeed = 2; });
    auto* m = go->GetComponent<game::MoveTowards>();
    // The second argument is a speed for this walk alone, here 4 in place of the configured 2.
    m->MoveTo(Vec3(10, 0, 0), 4);
    Step(kLerpDt, 8);  // 4 units in 1 s
    EXPECT_VEC3_NEAR(go->transform().position(), Vec3(4, 0, 0), 1e-4f);
    EXPECT_TRUE(m->moving);
    // Ten steps at 4 units per second are 5 units, from x = 4 to x = 9, exactly 1 unit short. The
    // distance has to be under 1 to stop, so the next step is still taken and ends at 9.5.
    Step(kLerpDt, 10);
    EXPECT_TRUE(m->moving) << "at exactly 1 unit it goes on";
    Step(kLerpDt);
    EXPECT_FALSE(m->moving);
    EXPECT_LT(glm::distance(go->transform().position(), Vec3(10, 0, 0)), 1.0f);
    EXPECT_GE(glm::distance(go->transform().position(), Vec3(10, 0, 0)), 0.5f - 1e-4f) << "stopped as soon as it was inside";
    // The walk at speed 4 is over, and the configured 2 is back; the next call, which passes no
    // speed, depends on it.
    EXPECT_EQ(m->moveSpeed, 2.0f);
    // Towards an object at the current speed; disabling stops the walk.
    GameObject* mark = CreateGameObject("Mark");
    mark->transform().SetPosition({10, 0, 10});
    m->MoveTo(mark);
    // A quarter of a second at speed 2 is half a unit from (9.5, 0, 0). At the earlier speed of 4
    // it would be a whole one.
    Step(kLerpDt, 2);
    const Vec3 p = go->transform().position();
    EXPECT_NEAR(glm::distance(p, Vec3(9.5f, 0, 0)), 0.5f, 1e-3f);
    // Disabling forgets the destination. Enabling again must not resume the walk, so four more
    // frames leave the position exactly as it was.
    m->SetEnabled(false);
    m->SetEnabled(true);
    Step(kLerpDt, 4);
    EXPECT_EQ(go->transform().position(), p);
}

TEST_F(MoverTest, RotatorsTurnPerSecondAndTheGuardedOnesStandStillWhilePaused) {
    GameObject* a = test::Build("Constant", [](GameObject& o) {
        auto* c = o.AddComponent<game::ConstantRotation>();
        c->Y = true;
        c->Yvalue = 90;
        c->Xvalue = 1000;  // not flagged
    });
    GameObject* b = test::Build("AxisY", [](GameObject& o) { o.AddComponent<game::ConstantRotationY>()->number = -45; });
    GameObject* scroll = test::Build("Scroll", [](GameObject& o) {
        test::AddRenderer(o);
        o.AddComponent<game::MaterialOffsetSpeed>()->scrollSpeed = 0.5f;
    });
    // Eight steps are one second, so the angles turned equal the speeds: 90 and -45 degrees about
    // y. Had the unflagged Xvalue of 1000 been applied, the first comparison would be far off.
    Step(kLerpDt, 8);
    EXPECT_LT(math::Angle(a->transform().rotation(), math::Euler(0, 90, 0)), 0.01f);
    EXPECT_LT(math::Angle(b->transform().rotation(), math::Euler(0, -45, 0)), 0.01f);
    Material* m = scroll->GetComponent<MeshRenderer>()->material();
    // The offset follows from the game clock itself, speed times game time, rather than from a sum
    // of frame steps. While paused the clock stands still, and the offset must come out identical.
    EXPECT_NEAR(m->GetTextureOffset("_MainTex").x, 0.5f * Time::GameTime(), 1e-5f);
    const Vec2 offset = m->GetTextureOffset("_MainTex");
    Time::SetTimeScale(0);
    Step(kLerpDt, 4);
    EXPECT_LT(math::Angle(a->transform().rotation(), math::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), offset);
}

TEST_F(MoverTest, CopyRotFollowsTheTargetsTurnAndItsMovementFromACommonOrigin) {
    GameObject* target = CreateGameObject("Target");
    target->transform().SetPosition({5, 1, 0});
    GameObject* copy = test::Build("Copy", [&](GameObject& o) { o.AddComponent<game::CopyRot>()->target = target; });
    // The first frame lets the copy take note of where the target starts, before the target is
    // moved.
    Step(kLerpDt);
    target->transform().SetPosition({6, 1, 2});
    target->transform().SetLocalEulerAngles({0, 30, 0});
    Step(kLerpDt);
    EXPECT_LT(math::Angle(copy->transform().localRotation(), target->transform().localRotation()), 1e-3f);
    // The target went from (5, 1, 0) to (6, 1, 2), and the copy, at the origin, makes the same
    // move of (1, 0, 2). It takes over the displacement, not the position, while the rotation
    // above is matched outright.
    EXPECT_VEC3_NEAR(copy->transform().localPosition(), Vec3(1, 0, 2), 1e-5f);
}

TEST_F(MoverTest, RandomRotationTakesWholeAnglesBelow360OnFlaggedAxesOnly) {
    // A fixed seed gives the same draws on every run, so the count of distinct angles below cannot
    // fail by chance.
    Random::InitState(99);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = test::Build("Random", [](GameObject& o) {
            o.transform().SetLocalEulerAngles({10, 0, 0});
            o.AddComponent<game::RandomRotationAngle>()->y = true;
        });
        // A frame of zero length is enough for the component to start and pick its angle.
        Step(0);
        auto* r = go->GetComponent<game::RandomRotationAngle>();
        EXPECT_EQ(r->Y, std::floor(r->Y));
        EXPECT_GE(r->Y, 0);
        EXPECT_LT(r->Y, 360);
        // The x axis is not flagged, so its field has to hold the object's own 10 degrees; the
        // tolerance allows for the trip through a quaternion.
        EXPECT_NEAR(r->X, 10, 1e-3f);
        seen.insert(int(r->Y));
        DestroyImmediate(go);
    }
    // A narrower range of angles or a generator that repeats early would fall well below this
    // limit.
    EXPECT_GT(seen.size(), 300u);  // about 337 of 360 expected
    // Fractional angles on all three axes, compared exactly: rebuilding the rotation from Euler
    // angles would show up as a rounding difference, so with no axis flagged the rotation has to
    // stay untouched.
    const Quat pose = math::Euler(12.5f, 33.3f, 7.1f);
    GameObject* still = test::Build("Still", [&](GameObject& o) {
        o.transform().SetLocalRotation(pose);
        o.AddComponent<game::RandomRotationAngle>();
    });
    Step(0);
    EXPECT_EQ(still->transform().localRotation(), pose);
}

}  // namespace
