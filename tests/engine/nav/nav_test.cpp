// The navigation mesh and agents: paths around obstacles, unreachable goals, stopping, switching off.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/register.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Static boxes form a small level, the navigation mesh is built from them, and paths or walking
// agents are then checked against positions worked out from the box sizes. The mesh must exist
// before a path is asked for or an agent is given a goal; the scene test gets it by loading a
// scene instead of calling Build. Agents move only while frames are stepped, so the walking tests
// allow more time than the distance needs at the set speed.
class NavTest : public test::EngineTest {
protected:
    // A 20 × 20 floor with a 12-wide wall across the middle (z = 0), and a separate platform far away.
    void BuildLevel() {
        // Boxes are placed by their centre, so the floor's top is at y = 0 and its edges at 10.
        // The wall spans x from -6 to 6, leaving a way round at both ends, and the island starts
        // at x = 37, out of reach.
        test::StaticBox("floor", {0, -0.5f, 0}, {20, 1, 20});
        test::StaticBox("wall", {0, 1, 0}, {12, 2, 1});
        test::StaticBox("island", {40, -0.5f, 0}, {6, 1, 6});
        ASSERT_TRUE(NavMesh::Build());
    }
    NavMeshAgent* MakeAgent(const Vec3& at, float stoppingDistance) {
        GameObject* go = test::Make("agent", at, [&](GameObject& g) {
            auto* a = g.AddComponent<NavMeshAgent>();
            a->stoppingDistance = stoppingDistance;
            a->speed = 4;
        });
        return go->GetComponent<NavMeshAgent>();
    }
    // True when the segment crosses the wall's line z = 0 within the wall's span.
    static bool CrossesWall(const Vec3& a, const Vec3& b) {
        // Points on the same side cannot cross. Past this line the two z values differ, so the
        // division below is never by zero.
        if ((a.z < 0) == (b.z < 0)) return false;
        // t is the fraction of the segment at which z is 0. From (0, -5) to (8, 5) in x and z, t =
        // -5 / -10 = 0.5 and x = 4, which lies inside the wall.
        float t = a.z / (a.z - b.z);
        float x = a.x + (b.x - a.x) * t;
        return std::fabs(x) < 6.0f;
    }
};

TEST_F(NavTest, PathGoesAroundTheWall) {
    BuildLevel();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, goal and at least one turn, since the straight line is blocked.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_VEC_NEAR(path.corners.front(), Vec3(0, 0, -5), 0.3f);
    EXPECT_VEC_NEAR(path.corners.back(), Vec3(0, 0, 5), 0.3f);
    for (size_t i = 1; i < path.corners.size(); ++i) EXPECT_FALSE(CrossesWall(path.corners[i - 1], path.corners[i])) << i;
    // The way round passes about (6.5, 0), the wall's end plus the 0.5 agent radius: 2 * 8.2 =
    // 16.4, less 0.5 of tolerance. The straight line would be 10.
    EXPECT_GT(path.length(), 2 * std::hypot(6.5f, 5.0f) - 0.5f);
}

TEST_F(NavTest, UnreachableGoalGivesAPartialPathToTheNearestReachablePoint) {
    BuildLevel();
    EXPECT_FALSE(NavMesh::Connected({0, 0, -5}, {40, 0, 0}));
    NavMeshPath path;
    // A partial path still returns true, so a caller that needs to arrive must look at the status
    // as well.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {40, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The floor's edge facing the island, less the agent radius.
    EXPECT_NEAR(path.corners.back().x, 9.5f, 0.3f);
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {100, 0, 100}, path));  // nowhere near the mesh
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    NavMeshHit hit;
    // The first point is 1.5 above the floor and within the search distance of 2; the second lies
    // 40 beyond the floor's edge.
    EXPECT_TRUE(NavMesh::SamplePosition({3, 1.5f, -5}, hit, 2));
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 10, -50}, hit, 2));
}

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    BuildLevel();
    NavMeshAgent* agent = MakeAgent({0, 0, -6}, 1.5f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    bool crossed = false;
    Vec3 prev = agent->transform().position();
    // Ten seconds at speed 4 cover up to 40 units, while the way round is about 18, so the agent
    // has come to rest before the checks below.
    for (int i = 0; i < 60 * 10; ++i) {
        Step(1.0 / 60);
        Vec3 p = agent->transform().position();
        // Checked from frame to frame, because the end position alone would not show a shortcut
        // through the wall.
        crossed |= CrossesWall(prev, p);
        prev = p;
    }
    EXPECT_FALSE(crossed);
    float left = glm::length(agent->transform().position() - Vec3(0, 0, 6));
    EXPECT_LE(left, 1.5f + 0.05f);
    EXPECT_GT(left, 0.5f);  // stopped short, not at the point
    EXPECT_LE(agent->remainingDistance(), 1.5f + 0.05f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    // Facing where it last went: towards +z, more or less.
    EXPECT_GT(agent->transform().forward().z, 0.5f);
}

TEST_F(NavTest, SwitchedOffAgentKeepsItsPlaceAndWarpMovesIt) {
    BuildLevel();
    NavMeshAgent* agent = MakeAgent({-8, 0, -8}, 0);
    ASSERT_TRUE(agent->SetDestination({8, 0, -8}));
    Step(1.0 / 60, 60);
    Vec3 mid = agent->transform().position();
    // One second at full speed would bring it from -8 to about -4; the looser bound leaves room
    // for speeding up.
    EXPECT_GT(mid.x, -6.0f);
    agent->SetEnabled(false);
    Step(1.0 / 60, 60);
    // Compared exactly: a switched-off agent must not drift at all.
    EXPECT_EQ(agent->transform().position(), mid);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({8, 0, -8}));
    Step(1.0 / 60, 300);
    EXPECT_VEC_NEAR(agent->transform().position(), Vec3(8, 0, -8), 0.1f);
    // No path leads to the island, so arriving there shows that Warp places the agent directly on
    // the mesh without walking.
    EXPECT_TRUE(agent->Warp({40, 0, 0}));
    EXPECT_VEC_NEAR(agent->transform().position(), Vec3(40, 0, 0), 0.1f);
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
}

TEST_F(NavTest, MeshIsBuiltWhenASceneLoadsAndCachedForTheNextLoad) {
    // The loader finds components by the type names in the scene text, so they have to be
    // registered first.
    RegisterEngineTypes();
    test::LogCapture log;
    const std::string scene = R"({"objects": [
      {"name": "Settings", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4}]},
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
      {"name": "Walker", "position": [-10, 0, 0], "components": [{"type": "NavMeshAgent", "speed": 5}]}
    ]})";
    LoadSceneText("navscene", scene);
    ASSERT_TRUE(NavMesh::hasData());
    auto* walker = Find("Walker")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(walker->SetDestination({10, 0, 0}));
    // Five seconds at speed 5 allow 25 units for a distance of 20.
    Step(1.0 / 60, 300);
    EXPECT_VEC_NEAR(walker->transform().position(), Vec3(10, 0, 0), 0.1f);
    // The same text gives the same geometry and settings, so the second load can reuse the mesh;
    // the two log lines, in order, tell the cases apart.
    LoadSceneText("navscene", scene);
    std::vector<std::string> nav;
    for (const std::string& l : log.Texts())
        if (l.find("Navigation mesh") != std::string::npos) nav.push_back(l);
    ASSERT_EQ(nav.size(), 2u);
    EXPECT_NE(nav[0].find("built"), std::string::npos) << nav[0];
    EXPECT_NE(nav[1].find("cached"), std::string::npos) << nav[1];
}

TEST_F(NavTest, SetDestinationOffTheMeshFailsWithAnError) {
    BuildLevel();
    NavMeshAgent* agent = MakeAgent({0, 30, 80}, 0);
    test::LogCapture log(LogLevel::Error);
    // The goal itself lies on the floor, so the refusal comes from the agent standing far away
    // from any mesh.
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    const std::vector<std::string> errors = log.Texts();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(agent->isOnNavMesh());
}

}  // namespace
