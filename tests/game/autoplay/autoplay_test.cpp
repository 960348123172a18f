// The autoplay drives the real player through the scripted keys and mouse: it turns, walks, runs and
// jumps where its route says, and a step it cannot do ends the run as failed, naming the step.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/autoplay/Autoplay.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using game::Autoplay;
using game::AutoplayRoute;

namespace {

class AutoplayTest : public test::PlayerTest {
protected:
    Autoplay* Play(const std::string& routeText, const std::string& objects = test::kFloor) {
        player = LoadWithPlayer(objects, "[0, 1.1, 0]", R"({"type": "FirstPersonDrifter", "enableRunning": true})");
        std::string err;
        auto route = AutoplayRoute::Parse(routeText, &err);
        EXPECT_TRUE(route) << err;
        auto* a = CreateGameObject("Autoplay")->AddComponent<Autoplay>();
        a->route = *route;
        a->quitWhenDone = false;
        return a;
    }
    float DistanceTo(float x, float z) const {
        Vec3 p = player->transform().position();
        return std::hypot(p.x - x, p.z - z);
    }
    GameObject* player = nullptr;
};

TEST_F(AutoplayTest, TurnsWalksRunsAndJumpsAlongItsRoute) {
    Autoplay* a = Play(R"({"steps": [{"do": "wait", "seconds": 1}, {"do": "look", "yaw": 90},
                                      {"do": "walk", "to": [8, 6]}, {"do": "walk", "to": [-6, 14], "run": true, "within": 1},
                                      {"do": "jump"}, {"do": "look", "yaw": 200, "pitch": -15}]})");
    float highest = 0, fastest = 0;
    Vec3 last = Vec3(0, 1.1f, 0);
    bool looked = false;
    ASSERT_TRUE(RunUntil([&] {
        Vec3 p = player->transform().position();
        if (a->stepIndex() == 3) fastest = std::max(fastest, std::hypot(p.x - last.x, p.z - last.z) * 60);
        if (a->stepIndex() == 4) highest = std::max(highest, p.y);
        if (a->stepIndex() == 2 && !looked) {
            looked = true;
            EXPECT_NEAR(player->transform().eulerAngles().y, 90, 2.5f);
        }
        last = p;
        return a->stepIndex() == 6;
    }, 40)) << "stuck at step " << a->stepIndex() + 1;
    EXPECT_LT(DistanceTo(-6, 14), 1.6f);
    EXPECT_GT(fastest, 8.0f);   // running, faster than the walk's 6 units a second
    EXPECT_GT(highest, 1.4f);   // off the ground
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_NEAR(std::asin(cam->transform().forward().y) * 180 / 3.14159265f, -15, 2.5f);
    EXPECT_EQ(a->outcome(), Autoplay::Outcome::Running);  // the route is done; no level end here yet
}

TEST_F(AutoplayTest, AStepThatCannotBeDoneFailsTheRunNamingIt) {
    test::LogCapture log(LogLevel::Error);
    // A walk into a closed pen.
    Autoplay* a = Play(R"({"steps": [{"do": "walk", "to": [0, 12], "timeout": 3}]})",
                       std::string(test::kFloor) +
                           R"(, {"name": "Pen", "position": [0, 1, 12], "components": [{"type": "BoxCollider", "size": [6, 2, 0.2], "center": [0, 0, -3]},
                                  {"type": "BoxCollider", "size": [6, 2, 0.2], "center": [0, 0, 3]}, {"type": "BoxCollider", "size": [0.2, 2, 6], "center": [-3, 0, 0]},
                                  {"type": "BoxCollider", "size": [0.2, 2, 6], "center": [3, 0, 0]}]})");
    ASSERT_TRUE(RunUntil([&] { return a->outcome() != Autoplay::Outcome::Running; }, 10));
    EXPECT_EQ(a->outcome(), Autoplay::Outcome::Failed);
    EXPECT_EQ(Autoplay::LastOutcome(), Autoplay::Outcome::Failed);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("step 1 (walk to (0, 12)) timed out after 3 s"), std::string::npos) << log.lines[0].text;
    EXPECT_LT(player->transform().position().z, 9.5f);  // it stopped at the pen's wall
}

}  // namespace
