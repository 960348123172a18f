// Particle systems, gradients and one-or-random settings as scene files give them.
#include <gtest/gtest.h>

#include "engine/register.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/particles/particle_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Loads particle settings from scene JSON and checks that values, references and errors come out
// as written. One scene text covers the settings groups and is compared field by field, also on a
// clone, while a second set of broken fragments must be refused with an error that names the
// object and the field. The gradient cases at the end need no engine and evaluate keys directly.
// Tests that build scenes depend on the fixture's constructor, which registers the engine's types
// before the test body runs.
class ParticleSceneFields : public test::EngineTest {
protected:
    // GoogleTest creates a new fixture object for each test, so the registration is repeated
    // within one run and has to tolerate that.
    ParticleSceneFields() { RegisterEngineTypes(); }
};

// Shows the forms a setting may take: a bare number for a constant, a pair for a random value
// between two bounds, or an object that spells out its mode. Enum values are written as numbers,
// so reordering an enum changes what such a text means. The trigger names its collider by object
// and component type.
const char* kSparks = R"({"objects": [
  {"name": "Player", "components": [{"type": "SphereCollider", "radius": 0.5}]},
  {"name": "Sparks", "components": [{"type": "ParticleSystem",
    "main": {"duration": 2, "loop": false, "maxParticles": 50, "startLifetime": [1, 3], "startSize": 0.25,
             "startRotation": {"mode": 1, "constantMin": 0, "constantMax": 3.14},
             "startColor": {"mode": 3, "gradient": {"mode": 1,
                 "colorKeys": [{"color": [1, 0, 0], "time": 0}, {"color": [0, 0, 1], "time": 1}],
                 "alphaKeys": [{"alpha": 1, "time": 0}]}},
             "simulationSpace": 1, "gravityModifier": 0.5},
    "emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": [4, 8], "cycleCount": 2, "repeatInterval": 0.25}]},
    "shape": {"shapeType": 0, "radius": 2},
    "trigger": {"enabled": true, "enter": 2, "inside": 1, "colliders": [{"ref": "Player", "type": "SphereCollider"}]},
    "collision": {"enabled": true, "collidesWith": ["Default"], "bounce": 0.5}},
   {"type": "ParticleRenderer", "maxParticleSize": 0.1}]}
]})";

TEST_F(ParticleSceneFields, LoadsEverySettingsGroup) {
    LoadSceneText("sparks", kSparks);
    GameObject* go = Find("Sparks");
    ASSERT_NE(go, nullptr);
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->main.duration, 2);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_EQ(ps->main.maxParticles, 50);
    EXPECT_EQ(ps->main.startLifetime.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_EQ(ps->main.startLifetime.constantMin, 1);
    EXPECT_EQ(ps->main.startLifetime.constantMax, 3);
    // A constant gives the same value at whatever point it is evaluated, so 0.7 is arbitrary. The
    // value 0.25 is exact in binary, which allows a plain equality check.
    EXPECT_EQ(ps->main.startSize.Evaluate(0.7f), 0.25f);
    EXPECT_EQ(ps->main.startRotation.constantMax, 3.14f);
    EXPECT_EQ(ps->main.startColor.mode, MinMaxGradient::Mode::RandomColor);
    EXPECT_EQ(ps->main.startColor.gradient.mode, GradientMode::Fixed);
    EXPECT_EQ(ps->main.startColor.gradient.Evaluate(0.5f), Color(0, 0, 1, 1));  // fixed: the next key's colour
    EXPECT_EQ(ps->main.simulationSpace, ParticleSimulationSpace::World);
    ASSERT_EQ(ps->emission.burstCount(), 1);
    EXPECT_EQ(ps->emission.GetBurst(0).cycleCount, 2);
    EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Sphere);
    // Written as 2 in the text, and inside as 1 for Kill; the two differ so that a mix-up between
    // the fields would show.
    EXPECT_EQ(ps->trigger.enter, ParticleOverlapAction::Callback);
    EXPECT_EQ(ps->trigger.inside, ParticleOverlapAction::Kill);
    // The reference must resolve to the very component on the loaded Player, found here through
    // its base class.
    EXPECT_EQ(ps->trigger.GetCollider(0), Find("Player")->GetComponent<Collider>());
    // The layer name becomes a bit mask; Default is bit 0, so the mask is 1.
    EXPECT_EQ(ps->collision.collidesWith.value, 1u);
    // The renderer's text names no system, so it has to find the one on its own object.
    EXPECT_EQ(go->GetComponent<ParticleRenderer>()->source(), ps);
    // The copy made by cloning carries the same settings.
    GameObject* copy = Instantiate(*go);
    auto* cps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(cps->main.startColor, ps->main.startColor);
    EXPECT_EQ(cps->emission.GetBurst(0).count, ps->emission.GetBurst(0).count);
}

struct BadField {
    const char* name;
    // A piece of JSON, not a whole component: the test places it behind the type entry, so it must
    // be a list of members without outer braces.
    const char* component;
    // The expected location stops at the settings group, as in ParticleSystem.main, even when the
    // bad value sits deeper.
    const char* field;
    friend void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }
};

class ParticleSceneErrors : public ParticleSceneFields, public ::testing::WithParamInterface<BadField> {};

TEST_P(ParticleSceneErrors, BrokenSettingIsRefusedNamingTheField) {
    const BadField& c = GetParam();
    std::string json = std::string(R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", )") + c.component + "}]}]}";
    try {
        scene_file::Build("bad.json", json, SceneManager::GetActiveScene());
        // Reached only when the broken text was accepted. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << "accepted " << json;
    } catch (const SceneFileError& e) {
        EXPECT_EQ(e.objectPath, "A");
        EXPECT_EQ(e.field, c.field) << e.what();
    }
}

// The refused inputs are text where a number belongs, a list of three where a pair is the longest
// form used, a colour mode of 9, and a member called rate in a group whose setting is
// rateOverTime. The last one shows that unknown names are errors and are not skipped.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleSceneErrors,
                         ::testing::Values(BadField{"number_setting_as_text", R"("main": {"startSize": "big"})", "ParticleSystem.main"},
                                           BadField{"three_numbers", R"("main": {"startSpeed": [1, 2, 3]})", "ParticleSystem.main"},
                                           BadField{"colour_mode_out_of_range", R"("main": {"startColor": {"mode": 9}})",
                                                    "ParticleSystem.main"},
                                           BadField{"unknown_group_member", R"("emission": {"rate": 3})", "ParticleSystem.emission"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GradientCase {
    const char* name;
    GradientMode mode;
    float t;
    Color expected;
    friend void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }
};

class GradientEvaluate : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluate, BlendsOrStepsBetweenKeys) {
    const GradientCase& c = GetParam();
    Gradient g;
    // The colour keys are given out of order on purpose: 0.5, 0, 1. Evaluation must treat them as
    // white at 0, black at 0.5 and red at 1, with alpha falling from 1 to 0 on its own keys.
    g.SetKeys({{Color(0, 0, 0), 0.5f}, {Color(1, 1, 1), 0}, {Color(1, 0, 0), 1}}, {{1, 0}, {0, 1}});
    g.mode = c.mode;
    Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
}

// Blending at 0.25 is halfway from white to black, so grey 0.5, while alpha has gone a quarter of
// its way, to 0.75. At 0.75 it is halfway from black to red with alpha 0.25, and 2 is held to the
// last key. Fixed mode at 0.25 takes black from the colour key at 0.5 and 0 from the alpha key at
// 1. Exactly on a key that key counts, so 0.5 gives black and not red.
INSTANTIATE_TEST_SUITE_P(Cases, GradientEvaluate,
                         ::testing::Values(GradientCase{"blend_start", GradientMode::Blend, 0, Color(1, 1, 1, 1)},
                                           GradientCase{"blend_quarter", GradientMode::Blend, 0.25f, Color(0.5f, 0.5f, 0.5f, 0.75f)},
                                           GradientCase{"blend_three_quarters", GradientMode::Blend, 0.75f, Color(0.5f, 0, 0, 0.25f)},
                                           GradientCase{"blend_clamped_past_end", GradientMode::Blend, 2, Color(1, 0, 0, 0)},
                                           GradientCase{"fixed_takes_next_key", GradientMode::Fixed, 0.25f, Color(0, 0, 0, 0)},
                                           GradientCase{"fixed_on_a_key", GradientMode::Fixed, 0.5f, Color(0, 0, 0, 0)},
                                           GradientCase{"fixed_start", GradientMode::Fixed, 0, Color(1, 1, 1, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
