// The movement and camera companions: weak gravity for props, the pushing prop, the head bob, the zoom.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/player/CameraZoom.h"
#include "game/player/CustomGravity.h"
#include "game/player/HeadBob.h"
#include "game/player/PushPlayerOnCollision.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/game/player/player_fixture.h"

using namespace engine;

namespace {

class CompanionTest : public test::PlayerTest {};

TEST_F(CompanionTest, CustomGravityIsATenthOfOrdinaryAndMassIndependent) {
    auto drop = [](float mass, float scale, float x) {
        return test::Make("prop", {x, 10, 0}, [&](GameObject& go) {
            test::AddBox(go, {0.5f, 0.5f, 0.5f});
            go.AddComponent<Rigidbody>()->mass = mass;
            go.AddComponent<game::CustomGravity>()->gravityScale = scale;
        });
    };
    GameObject* light = drop(1, 1, 0);
    GameObject* heavy = drop(20, 1, 2);
    GameObject* doubled = drop(1, 2, 4);
    Step(0.02, 50);
    EXPECT_FALSE(light->GetComponent<Rigidbody>()->useGravity);
    EXPECT_NEAR(light->GetComponent<Rigidbody>()->velocity().y, -1.0f, 1e-3f);
    EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->velocity().y, -1.0f, 1e-3f);
    EXPECT_NEAR(doubled->GetComponent<Rigidbody>()->velocity().y, -2.0f, 1e-3f);
}

TEST_F(CompanionTest, PushingPropShovesTheTaggedBodyAwayAndIgnoresOthers) {
    test::Make("pusher", {0, 0, 0}, [](GameObject& go) {
        test::AddBox(go, {2, 2, 2});
        go.AddComponent<game::PushPlayerOnCollision>();
    });
    auto ball = [](const std::string& name, const std::string& tag, float z) {
        return test::Make(name, {-3, 0, z}, [&](GameObject& go) {
            go.SetTag(tag);
            go.AddComponent<SphereCollider>()->radius = 0.5f;
            auto* rb = go.AddComponent<Rigidbody>();
            rb->useGravity = false;
            rb->SetVelocity({0, 0, 0});
        });
    };
    GameObject* player = ball("player", "Player", 0);
    GameObject* other = ball("other", "Untagged", 0.4f);
    other->transform().SetPosition({3, 0, 0});
    player->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    other->GetComponent<Rigidbody>()->SetVelocity({-4, 0, 0});
    Step(0.02, 40);
    // Both bounce off; the player is pushed back harder (75 N for a step on 1 kg).
    float playerBack = -player->GetComponent<Rigidbody>()->velocity().x;
    float otherBack = other->GetComponent<Rigidbody>()->velocity().x;
    EXPECT_GT(playerBack, otherBack + 1.0f);
    EXPECT_EQ(FindWithTag("Player"), player);
}

TEST_F(CompanionTest, HeadBobMovesOnlyTheHeightAndStopsWhilePaused) {
    GameObject* cam = CreateGameObject("cam");
    cam->transform().SetLocalPosition({0.3f, 0.6f, -0.2f});
    auto* bob = cam->AddComponent<game::HeadBob>();
    Step(1.0 / 60, 3);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().y, 0.6f);
    in().PressKey(Key::W);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 60; ++i) {
        Step(1.0 / 60);
        float y = cam->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        EXPECT_FLOAT_EQ(cam->transform().localPosition().x, 0.3f);
        EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -0.2f);
    }
    EXPECT_NEAR(highest, 0.65f, 0.005f);
    EXPECT_NEAR(lowest, 0.55f, 0.005f);
    Time::SetTimeScale(0);
    Step(1.0 / 60, 5);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().y, 0.6f);
    Time::SetTimeScale(1);
    in().ReleaseKey(Key::W);
    Step(1.0 / 60, 60);  // the named axis eases back to 0
    EXPECT_FLOAT_EQ(cam->transform().localPosition().y, 0.6f);
    EXPECT_EQ(bob->timer, 0.0f);
}

// The zoom moves the field of view towards its target by zoomSpeed × frame time each frame (at most all of
// the way): towards zoomFOV while "Fire2" is held, back to the base field of view after.
TEST_F(CompanionTest, CameraZoomApproachesTheZoomWhileHeldAndTheBaseAfter) {
    GameObject* go = CreateGameObject("Main Camera");
    go->SetActive(false);
    go->AddComponent<Camera>()->fieldOfView = 60;
    auto* zoom = go->AddComponent<game::CameraZoom>();
    go->SetActive(true);
    Step(1.0 / 60.0);
    Camera* camera = go->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(zoom->baseFOV, 60.0f);
    in().PressMouseButton(MouseButton::Right);
    Step(1.0 / 60.0);
    EXPECT_NEAR(camera->fieldOfView, 60 + (30 - 60) * 9.0f / 60, 1e-3f);  // 15 % of the way in one frame
    Step(1.0 / 60.0, 120);
    EXPECT_NEAR(camera->fieldOfView, 30.0f, 0.01f);
    in().ReleaseMouseButton(MouseButton::Right);
    Step(0.25);  // a long frame: all of the way, no further
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    zoom->SetBaseFOV(75);  // the pause menu's field-of-view setting
    Step(1.0 / 60.0, 120);
    EXPECT_NEAR(camera->fieldOfView, 75.0f, 0.01f);
}

}  // namespace
