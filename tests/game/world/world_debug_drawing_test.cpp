// The game's drawing for the debug overlay: sight cones as fans in their plane (the side-view cone in
// x-y), distance spheres at their radius and their shell's inner surface, junctions with an arrow per
// open way, inactive components left out, and the panel's music and ambient lines.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "game/audio/TwoAmbientSoundsManager.h"
#include "game/characters/LineOfSight.h"
#include "game/characters/Waypoint.h"
#include "game/world/FogColorSphere.h"
#include "game/world/WorldDebugDrawing.h"
#include "tests/game/world/living_fixture.h"

using namespace engine;

namespace {

// Builds small scenes, lets WorldDebugDrawing::Draw record them into a fresh DebugDraw, and
// compares the segments, labels and panel lines with positions worked out by hand. A DrawnConeCase
// pairs a facing with the two edge directions it must lead to, and the cone test runs once for
// each case. The shape and panel tests use the same fixture through an alias and take no
// parameter. The lengths they expect, such as 5, 10 and 6, come from the values set on the
// components, so both must change together.
struct DrawnConeCase {
    const char* name;
    bool twoD;
    Vec3 facing;
    Vec3 edge1, edge2;  // unit directions of the fan's two edges from the apex
};

class WorldDrawingTest : public test::LivingTest, public ::testing::WithParamInterface<DrawnConeCase> {
protected:
    static game::LineOfSight* Cone(const std::string& name, const Vec3& at, const Vec3& facing, bool twoD) {
        game::LineOfSight* cone = nullptr;
        test::Build(name, [&](GameObject& go) {
            go.transform().SetPosition(at);
            // The up direction is perpendicular to the plane the fan is expected in: -z for the
            // side view in x-y, +y for a level cone in x-z.
            go.transform().SetRotation(math::LookRotation(facing, twoD ? Vec3(0, 0, -1) : Vec3(0, 1, 0)));
            cone = go.AddComponent<game::LineOfSight>();
            cone->Use2DPhysics = twoD;
            cone->viewRadius = 5;
            // The angle is the full opening, so the edges lie 45 degrees to either side: facing +x
            // gives edges along (1, 0, 1) and (1, 0, -1).
            cone->viewAngle = 90;
        });
        return cone;
    }
    static DebugDraw Drawn() {
        DebugDraw d;
        game::WorldDebugDrawing::Draw(d);
        return d;
    }
};

TEST_P(WorldDrawingTest, ASightConeIsAFanOfItsReachAndOpeningInItsPlane) {
    const DrawnConeCase& c = GetParam();
    const Vec3 apex(0, 1, 0);
    Cone("Eyes", apex, c.facing, c.twoD);
    // The inactive cone stands 30 units away, so any line drawn for it would end about 25 to 35
    // from the apex and fail the distance check below.
    Cone("Closed", {0, 1, -30}, c.facing, c.twoD)->gameObject().SetActive(false);
    bool edge1 = false, edge2 = false;
    const DebugDraw d = Drawn();
    for (const auto& s : d.segments()) {
        for (const Vec3& p : {s.a, s.b}) {
            const float d = glm::length(p - apex);
            EXPECT_TRUE(d < 1e-4f || std::fabs(d - 5) < 1e-3f) << "off the fan: " << glm::to_string(p);
            // The two edges are perpendicular unit vectors, so their cross product is the plane's
            // unit normal and the dot product is the distance from the plane. For LevelAlongX the
            // normal is (0, 1, 0).
            EXPECT_LT(std::fabs(glm::dot(p - apex, glm::cross(c.edge1, c.edge2))), 1e-3f) << "out of the cone's plane";
        }
        // A line counts as an edge only when it starts at the apex, so the order of its two ends
        // matters here.
        if (glm::length(s.a - apex) < 1e-4f) {
            edge1 = edge1 || glm::length(s.b - (apex + c.edge1 * 5.0f)) < 1e-3f;
            edge2 = edge2 || glm::length(s.b - (apex + c.edge2 * 5.0f)) < 1e-3f;
        }
    }
    EXPECT_TRUE(edge1 && edge2) << "both edges at half the opening from the facing";
}

INSTANTIATE_TEST_SUITE_P(
    Cones, WorldDrawingTest,
    ::testing::Values(DrawnConeCase{"LevelAlongX", false, {1, 0, 0}, glm::normalize(Vec3(1, 0, 1)), glm::normalize(Vec3(1, 0, -1))},
                      DrawnConeCase{"LevelAlongZ", false, {0, 0, 1}, glm::normalize(Vec3(1, 0, 1)), glm::normalize(Vec3(-1, 0, 1))},
                      DrawnConeCase{"SideViewInXY", true, {1, 0, 0}, glm::normalize(Vec3(1, 1, 0)), glm::normalize(Vec3(1, -1, 0))}),
    [](const auto& info) { return std::string(info.param.name); });

using WorldDrawingShapesTest = WorldDrawingTest;

TEST_F(WorldDrawingShapesTest, SpheresShowTheirShellAndJunctionsTheirOpenWays) {
    const Vec3 centre(20, 0, 0), junction(-10, 0, 0);
    test::Build("Fog", [&](GameObject& go) {
        go.transform().SetPosition(centre);
        go.AddComponent<SphereCollider>()->radius = 10;
        // A shell 4 deep inside a radius of 10 puts the inner surface at 6.
        go.AddComponent<game::FogColorSphere>()->LerpDistance = 4;
    });
    test::Build("Junction", [&](GameObject& go) {
        go.transform().SetPosition(junction);
        auto* w = go.AddComponent<game::Waypoint>();
        w->Up = true;
        w->Left = true;
    });
    Step();
    int outer = 0, inner = 0;
    bool up = false, left = false, right = false;
    const DebugDraw d = Drawn();
    for (const auto& s : d.segments()) {
        const float da = glm::length(s.a - centre);
        // The junction lies 30 from the sphere's centre and its arrows are 1.5 long, so a limit of
        // 11 cleanly parts the two sets of lines.
        if (da < 11) {
            (std::fabs(da - 10) < 1e-3f ? outer : inner) += 1;
            EXPECT_TRUE(std::fabs(da - 10) < 1e-3f || std::fabs(da - 6) < 1e-3f) << "the radius and the shell's inner surface";
        } else if (glm::length(s.a - junction) < 1e-4f) {
            up = up || glm::length(s.b - (junction + Vec3(0, 0, 1.5f))) < 1e-4f;
            left = left || glm::length(s.b - (junction + Vec3(-1.5f, 0, 0))) < 1e-4f;
            right = right || glm::length(s.b - (junction + Vec3(1.5f, 0, 0))) < 1e-4f;
        }
    }
    EXPECT_GT(outer, 0);
    EXPECT_EQ(inner, outer) << "both surfaces drawn alike";
    EXPECT_TRUE(up && left);
    EXPECT_FALSE(right) << "a closed way has no arrow";
    // One label in all means the junction adds none.
    ASSERT_EQ(d.labels().size(), 1u);
    EXPECT_STREQ(d.labels()[0].text.data(), "FogColorSphere 6/10");
}

TEST_F(WorldDrawingShapesTest, ThePanelNamesTheMusicAndTheAmbientZonesThePlayerIsIn) {
    game::TwoAmbientSoundsManager* zone = nullptr;
    test::Build("Yard", [&](GameObject& go) {
        go.AddComponent<BoxCollider>()->isTrigger = true;
        zone = go.AddComponent<game::TwoAmbientSoundsManager>();
    });
    auto lines = [] {
        std::vector<std::string> out;
        const DebugDraw d = Drawn();
        // The text is copied into strings because the DebugDraw ends with this lambda.
        for (const auto& l : d.panel()) out.emplace_back(l.data());
        return out;
    };
    EXPECT_EQ(lines(), (std::vector<std::string>{"music: none"}));
    // No player is in the scene, so the flag is set directly instead of through the trigger.
    zone->inside = true;
    EXPECT_EQ(lines(), (std::vector<std::string>{"music: none", "ambient zone: Yard  (no clip)"}));
}

}  // namespace
