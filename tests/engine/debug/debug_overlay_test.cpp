// The debug overlay: F3 and the sources, the engine's own shapes (trigger volumes, the navigation mesh,
// the agents' paths), projection with the cut at the near plane, and the panel's figures.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/core/screen.h"
#include "engine/debug/debug_overlay.h"
#include "engine/imgui/imgui_module.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/input_fixture.h"

using namespace engine;

namespace {

// Exercises the debug overlay by stepping an engine with a 400 by 300 screen and reading back the
// segments, panel lines and figures it collected, not pixels. Sources and built-in shapes fill the
// drawing during a frame while the overlay is shown, so a test makes it visible, steps, and then
// looks. Projection is a static function and is tested apart from the frame loop. The allocation
// counter is static as well, so the destructor resets it for the next test.
class DebugOverlayTest : public test::InputTest {
protected:
    DebugOverlayTest() {
        Screen::SetSize(400, 300);
        overlay = &DebugOverlay::Of(*engine_);
        engine_->AddModule(std::make_unique<ImGuiModule>());
    }
    ~DebugOverlayTest() override { DebugOverlay::SetAllocationCounter(nullptr); }
    // Takes two frames, one with the key down and one after its release, so a source runs twice in
    // the call that shows the overlay.
    void PressF3() {
        in().PressKey(Key::F3);
        Step();
        in().ReleaseKey(Key::F3);
        Step();
    }
    DebugOverlay* overlay = nullptr;
};

TEST_F(DebugOverlayTest, F3ShowsAndHidesItAndSourcesRunOnlyWhileShown) {
    int runs = 0;
    const int token = overlay->AddSource([&](DebugDraw& d) {
        ++runs;
        d.Line(Vec3(0), Vec3(1), Color(1, 1, 1));
        d.PanelLine("zone: test");
    });
    Step(1.0 / 60.0, 3);
    EXPECT_FALSE(overlay->visible());
    // The source has been added but must not run in the three hidden frames.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(overlay->drawing().segments().empty());

    PressF3();
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(runs, 2);  // the frame of the press and the next
    ASSERT_EQ(overlay->drawing().panel().size(), 1u);
    EXPECT_STREQ(overlay->drawing().panel()[0].data(), "zone: test");

    overlay->RemoveSource(token);
    Step();
    EXPECT_EQ(runs, 2);
    PressF3();
    EXPECT_FALSE(overlay->visible());
    // Hiding also empties the drawing, so no old lines remain to be shown.
    EXPECT_TRUE(overlay->drawing().panel().empty());
}

TEST_F(DebugOverlayTest, DrawsTriggerVolumesAtTheirWorldSizeAndLeavesSolidsOut) {
    GameObject* box = test::Make("Zone", {3, 1, 2}, [](GameObject& g) { test::AddBox(g, {2, 2, 2}, true); });
    box->transform().SetEulerAngles({0, 30, 0});
    // The box of size 2 becomes 4 by 2 by 2, which puts its corners at 2, 1 and 1 from the centre
    // along its own axes.
    box->transform().SetLocalScale({2, 1, 1});
    test::StaticBox("Wall", {-5, 0, 0}, {1, 1, 1});
    GameObject* ball = test::Make("Ball", {0, 0, 8}, [](GameObject& g) {
        auto* s = g.AddComponent<SphereCollider>();
        s->isTrigger = true;
        s->radius = 1.5f;
    });
    ball->transform().SetLocalScale({1, 3, 1});
    overlay->SetVisible(true);
    Step();

    const auto& segments = overlay->drawing().segments();
    int boxEdges = 0, sphereSegments = 0;
    const Quat turn = box->transform().rotation();
    for (const auto& s : segments)
        for (const Vec3& p : {s.a, s.b}) {
            // Undoes the box's position and turn, so its corners can be compared with plain half
            // sizes. A point that fits neither the box nor the sphere fails the test, which is how
            // an outline around the solid wall would show up.
            const Vec3 local = glm::inverse(turn) * (p - Vec3(3, 1, 2));
            if (std::fabs(std::fabs(local.x) - 2) < 1e-4f && std::fabs(std::fabs(local.y) - 1) < 1e-4f && std::fabs(std::fabs(local.z) - 1) < 1e-4f) ++boxEdges;
            else if (std::fabs(glm::length(p - Vec3(0, 0, 8)) - 4.5f) < 1e-3f) ++sphereSegments;
            else ADD_FAILURE() << "a point of nothing drawn: " << p.x << ", " << p.y << ", " << p.z;
        }
    EXPECT_EQ(boxEdges, 12 * 2) << "twelve edges on the scaled and turned box's corners";
    // Both counters count end points, two to a segment. The radius is 1.5 * 3 = 4.5, as the
    // largest scale axis applies to the whole sphere.
    EXPECT_EQ(sphereSegments, int(segments.size() - 12) * 2) << "the sphere at its radius times the largest scale";
    EXPECT_GT(sphereSegments, 0);
}

TEST_F(DebugOverlayTest, DrawsTheNavigationMeshAndEachAgentsPathToItsDestination) {
    // The floor's top lies at y = 0. The wall covers x from -6 to 6 between the walker and its
    // goal, so the straight way is blocked and the path has to turn at one end.
    test::StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    test::StaticBox("Wall", {0, 1, 0}, {12, 2, 1});
    ASSERT_TRUE(NavMesh::Build());
    GameObject* walker = test::Make("Walker", {0, 0, -6}, [](GameObject& g) { g.AddComponent<NavMeshAgent>()->speed = 2; });
    Step();
    walker->GetComponent<NavMeshAgent>()->SetDestination({0, 0, 6});
    overlay->SetVisible(true);
    Step(1.0 / 60.0, 3);

    int onFloor = 0, fromWalker = 0;
    Vec3 firstCorner(0);
    for (const auto& s : overlay->drawing().segments()) {
        // The mesh's lines are picked out by height, close to 0.05, and by being more than half
        // transparent.
        if (std::fabs(s.a.y - 0.05f) < 0.3f && std::fabs(s.b.y - 0.05f) < 0.3f && s.colour.a < 0.5f) ++onFloor;
        if (glm::length(s.a - walker->transform().position()) < 1e-3f) {
            ++fromWalker;
            firstCorner = s.b;
        }
    }
    EXPECT_GT(onFloor, 8) << "the mesh's outline lies on the floor";
    EXPECT_EQ(fromWalker, 1) << "one path starts at the walker";
    // The wall ends at 6, and 5.5 leaves some slack for where the mesh puts the corner.
    EXPECT_GT(std::fabs(firstCorner.x), 5.5f) << "its next corner is at the wall's end, not through it";
}

struct ProjectionCase {
    const char* name;
    Vec3 a, b;
    bool visible;
    Vec2 screenA;  // where a lands, when visible
};

class ProjectionTest : public DebugOverlayTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTest, ProjectsWithTheCameraAndCutsAtTheNearPlane) {
    const ProjectionCase& c = GetParam();
    GameObject* cam = CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    Vec2 a, b;
    // The rectangle is the whole 400 by 300 screen, so its centre is at 200, 150.
    const bool shown = DebugOverlay::ProjectSegment(camera->viewProjectionMatrix(), Vec4(0, 0, 400, 300), c.a, c.b, a, b);
    ASSERT_EQ(shown, c.visible);
    if (!shown) return;
    EXPECT_NEAR(a.x, c.screenA.x, 0.5f);
    EXPECT_NEAR(a.y, c.screenA.y, 0.5f);
    // The far end matters too: dividing by a depth at or near zero would give infinity or NaN
    // here.
    EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.y));
}

// With a 60 degree view, half the height spans 0.57735 at distance 1. The point 3 up at distance
// 10 has a slope of 0.3, so it lands 150 * 0.3 / 0.57735, about 78 pixels, above the centre, at y
// of about 72. In BehindIsCutOff the line runs along the view axis, so the cut point is at the
// centre.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectionTest,
                         ::testing::Values(ProjectionCase{"AheadIsTheCentre", {0, 0, 10}, {0, 0, 20}, true, {200, 150}},
                                           ProjectionCase{"AboveIsHigherOnScreen", {0, 3, 10}, {0, 0, 10}, true, {200, 150 - 150 * 0.3f / 0.57735f}},
                                           ProjectionCase{"BehindIsCutOff", {0, 0, -5}, {0, 0, 10}, true, {200, 150}},
                                           ProjectionCase{"AllBehindIsHidden", {0, 0, -5}, {1, 1, -2}, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugOverlayTest, ThePanelCountsObjectsParticlesAndTheLastFramesAllocations) {
    // Static, so that the lambda can read it without capturing anything.
    static uint64_t fakeCount = 100;
    DebugOverlay::SetAllocationCounter([] { return fakeCount; });
    for (int i = 0; i < 4; ++i) CreateGameObject("Thing");
    test::Make("Child", {0, 0, 0}, [](GameObject& g) { CreateGameObject("Inner", &g.transform()); });
    overlay->SetVisible(true);
    Step();
    fakeCount += 7;
    Step();
    // The figure is the difference between two frames' readings, 107 - 100, not the running total.
    EXPECT_EQ(overlay->figures().allocations, 7);
    // Four things, the child and the object made inside it.
    EXPECT_EQ(overlay->figures().liveObjects, 6);
    EXPECT_EQ(overlay->figures().liveParticles, 0);
    DebugOverlay::SetAllocationCounter(nullptr);
    Step();
    // Without a counter the figure is -1, which keeps it apart from a frame with no allocations.
    EXPECT_EQ(overlay->figures().allocations, -1);
}

}  // namespace
