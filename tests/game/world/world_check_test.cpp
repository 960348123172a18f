// The scene checker's rules for the world's components: each broken case is refused with its object
// path and field; a well-made scene passes.
#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "tests/game/support/game_fixture.h"

namespace {

// A row of the rule table: object is spliced into a small scene, and expected is compared with the
// checker's complete output. The name becomes the end of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct WorldCheckCase {
    const char* name;
    std::string object;    // one object entry
    std::string expected;  // the whole problem line; "" for none
    friend void PrintTo(const WorldCheckCase& c, std::ostream* os) { *os << c.name; }
};

// Targets for the references in the rows, so that a reference to Prop or Field resolves and adds
// no problem of its own. It ends in a comma because the row's object follows directly.
const char* kPrefix = R"({"name": "Prop"}, {"name": "Field", "components": [{"type": "ParticleSystem"}]}, )";

// Wraps a component in a correct trigger sphere, so only the component under test can be at fault.
// The sphere is a child, which is why the expected lines say "Hill/Sphere". Text passed as more
// goes before "components" and must end with a comma.
std::string Trigger(const std::string& component, float radius = 10, const std::string& more = "") {
    return R"({"name": "Hill", "children": [{"name": "Sphere", )" + more + R"("components": [{"type": "SphereCollider", "isTrigger": true, "radius": )" +
           std::to_string(radius) + "}, " + component + "]}]}";
}

class WorldCheckTest : public test::GameTest, public ::testing::WithParamInterface<WorldCheckCase> {};

TEST_P(WorldCheckTest, ReportsTheRule) {
    const WorldCheckCase& c = GetParam();
    std::string text = R"({"objects": [)";
    text.append(kPrefix).append(c.object).append("]}");
    // The check works on the text alone; the file name given here is what the problem lines begin
    // with.
    auto problems = engine::scene_file::Check("level.json", text);
    // A row with an expected line must match the whole list, so a second, unexpected problem fails
    // the test too.
    if (c.expected.empty()) EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
    else EXPECT_EQ(problems, std::vector<std::string>{c.expected});
}

// Two rows on colliders write their object out in full, since Trigger would supply the trigger
// collider they must lack. ShellScaledAway has a positive distance of 2 but a negative x scale, so
// the rule has to take the object's scale into account. PerspectiveWithoutDepth sets MinDistance
// to 10, equal to the default radius: 10 - 10 leaves a depth of 0, so reaching the radius is
// already refused, not just passing it.
INSTANTIATE_TEST_SUITE_P(
    Rules, WorldCheckTest,
    ::testing::Values(
        WorldCheckCase{"WellMadeSphere", Trigger(R"({"type": "FogDensitySphere", "LerpDistance": 4})"), ""},
        WorldCheckCase{"ShellOfNothing", Trigger(R"({"type": "FogDensitySphere", "LerpDistance": 0})"),
                  R"(level.json: object "Hill/Sphere", field "FogDensitySphere.LerpDistance": the blending shell is not positive)"},
        WorldCheckCase{"ShellScaledAway", Trigger(R"({"type": "ScaleLerpSphere", "LerpDistance": 2, "Target": {"ref": "Prop"}})", 5, R"("scale": [-1, 1, 1], )"),
                  R"(level.json: object "Hill/Sphere", field "ScaleLerpSphere.LerpDistance": the blending shell is not positive)"},
        WorldCheckCase{"NoSphereCollider", R"({"name": "Hill", "components": [{"type": "FogColorSphere"}]})",
                  R"(level.json: object "Hill", field "FogColorSphere": needs a SphereCollider on its object (its radius is the sphere's))"},
        WorldCheckCase{"NotATrigger", R"({"name": "Hill", "components": [{"type": "SphereCollider", "radius": 3}, {"type": "FogColorSphere", "LerpDistance": 2}]})",
                  R"(level.json: object "Hill", field "FogColorSphere": its SphereCollider must be a trigger)"},
        WorldCheckCase{"NoTarget", Trigger(R"({"type": "PositionLerpSphere"})"),
                  R"(level.json: object "Hill/Sphere", field "PositionLerpSphere.Target": a required reference is missing)"},
        WorldCheckCase{"NoRenderers", Trigger(R"({"type": "MaterialLerpSphere"})"),
                  R"(level.json: object "Hill/Sphere", field "MaterialLerpSphere.TargetRenderer": needs at least one renderer)"},
        WorldCheckCase{"NoForestaTemp", Trigger(R"({"type": "ParticleLerpSphere", "Foresta": {"ref": "Field"}})"),
                  R"(level.json: object "Hill/Sphere", field "ParticleLerpSphere.ForestaTemp": a required reference is missing)"},
        WorldCheckCase{"PerspectiveWithoutDepth", Trigger(R"({"type": "FalsePerspective", "MinDistance": 10, "Target": {"ref": "Prop"}})"),
                  R"(level.json: object "Hill/Sphere", field "FalsePerspective.MinDistance": the blending shell is not positive (MinDistance reaches the sphere's radius))"},
        WorldCheckCase{"GoalMissing", R"({"name": "Badge", "components": [{"type": "ScaleUiImageOnPlayerPosition", "TargetUI": {"ref": "Prop"}}]})",
                  R"(level.json: object "Badge", field "ScaleUiImageOnPlayerPosition.EndPlayerTarget": a required reference is missing)"},
        WorldCheckCase{"FlipbookWithoutFrames", R"({"name": "Enemy", "components": [{"type": "SpriteRenderer"}, {"type": "AnimateSpriteUV", "rows": 0}]})",
                  R"(level.json: object "Enemy", field "AnimateSpriteUV.rows": must be positive)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
