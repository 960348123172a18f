// The ghost cameras: they look by the mouse axes and fly by the movement axes; GhostLook stands still
// while paused, MouseLookBedrooms goes on; an active grab object stops the flight; after a transition
// the flight drives a body instead.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/player/GhostLook.h"
#include "game/player/MouseLookBedrooms.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

struct LookGhostCase {
    const char* name;
    std::function<game::GhostLook*(GameObject&)> make;
    bool runsWhilePaused;
    friend void PrintTo(const LookGhostCase& c, std::ostream* out) { *out << c.name; }
};

class GhostTest : public test::PlayerTest, public ::testing::WithParamInterface<LookGhostCase> {
protected:
    game::GhostLook* Make() {
        GameObject* go = CreateGameObject("ghost");
        go->SetActive(false);
        game::GhostLook* ghost = GetParam().make(*go);
        go->SetActive(true);
        Step(1.0 / 60.0);
        return ghost;
    }
    static float Yaw(const Transform& t) {
        float y = t.eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
};

TEST_P(GhostTest, LooksByTheMouseAxesAndFliesAlongItsView) {
    game::GhostLook* ghost = Make();
    in().MoveMouse({100, 0});  // axes.json: 0.05 per pixel, times the sensitivity 2
    Step(1.0 / 60.0);
    EXPECT_NEAR(Yaw(ghost->transform()), 10.0f, 1e-3f);
    const Vec3 forward = ghost->transform().forward();
    in().PressKey(Key::W);
    Step(1.0 / 60.0, 60);  // the axis eases in over the first third of a second
    in().ReleaseKey(Key::W);
    const Vec3 moved = ghost->transform().position();
    EXPECT_NEAR(glm::dot(moved, forward), glm::length(moved), 1e-3f);  // along the view
    EXPECT_GT(glm::length(moved), 0.7f);
    EXPECT_LT(glm::length(moved), 1.0f);  // movSpeed 1 a second at full axis
}

TEST_P(GhostTest, WhilePausedOnlyTheBedroomsCameraLooks) {
    game::GhostLook* ghost = Make();
    Time::SetTimeScale(0);
    in().MoveMouse({100, 0});
    in().PressKey(Key::W);
    Step(1.0 / 60.0, 30);
    Time::SetTimeScale(1);
    EXPECT_NEAR(Yaw(ghost->transform()), GetParam().runsWhilePaused ? 10.0f : 0.0f, 1e-3f);
    EXPECT_EQ(ghost->transform().position(), Vec3(0));  // no flight without game time
}

TEST_P(GhostTest, AnActiveGrabObjectStopsTheFlightButNotTheLook) {
    game::GhostLook* ghost = Make();
    GameObject* grab = CreateGameObject("held");
    ghost->grabObject = grab;
    in().PressKey(Key::W);
    in().MoveMouse({100, 0});
    Step(1.0 / 60.0, 30);
    EXPECT_NEAR(Yaw(ghost->transform()), 10.0f, 1e-3f);
    EXPECT_EQ(ghost->transform().position(), Vec3(0));
    grab->SetActive(false);
    Step(1.0 / 60.0, 10);
    EXPECT_GT(glm::length(ghost->transform().position()), 0.01f);
}

TEST_P(GhostTest, AfterATransitionTheFlightDrivesTheBodyAndASecondIsRefused) {
    game::GhostLook* ghost = Make();
    GameObject* body = test::Make("body", {0, 5, 0}, [](GameObject& go) {
        go.AddComponent<Rigidbody>()->useGravity = false;
        go.AddComponent<SphereCollider>();
    });
    GameObject* other = test::Make("other", {0, 9, 0}, [](GameObject& go) { go.AddComponent<Rigidbody>(); });
    ghost->Transition(body->GetComponent<Rigidbody>());
    test::LogCapture log;
    ghost->Transition(other->GetComponent<Rigidbody>());
    EXPECT_EQ(log.Count("eek"), 1);
    EXPECT_EQ(ghost->transitiontarget.get(), body->GetComponent<Rigidbody>());
    in().PressKey(Key::W);
    Step(1.0 / 60.0, 30);
    // Full axis along the body's forward, times fspeed 10 and movSpeed 1; the camera stays.
    EXPECT_NEAR(glm::length(body->GetComponent<Rigidbody>()->velocity()), 10.0f, 0.01f);
    EXPECT_EQ(ghost->transform().position(), Vec3(0));
}

TEST_P(GhostTest, TakesThePointer) {
    game::ControllerManager::Instance()->SetIsCursoVisible(true);
    Cursor::SetLockState(CursorLockMode::None);
    Make();
    Step(1.0 / 60.0);
    if (GetParam().runsWhilePaused) {
        EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
        EXPECT_FALSE(Cursor::Visible());
    } else {
        EXPECT_FALSE(game::ControllerManager::Instance()->IsCursoVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, GhostTest,
    ::testing::Values(LookGhostCase{"GhostLook", [](GameObject& go) { return go.AddComponent<game::GhostLook>(); }, false},
                      LookGhostCase{"MouseLookBedrooms",
                                [](GameObject& go) -> game::GhostLook* { return go.AddComponent<game::MouseLookBedrooms>(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
