// Rigid bodies: force modes, drag, gravity switch, locks, kinematic moves and bodies made of child colliders.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Drives bodies through fixed steps of 0.02 s and compares speed and place with values worked out
// by hand for that step size. Pushes, velocities and kinematic targets are set first and then Step
// carries them out, so the order of those calls matters. Most tests start from FreeBody, which
// strips away gravity so that a test can switch back on just the effect it measures. The expected
// numbers follow the stepped sums, not the exact curves, and would shift with another step length.
class RigidbodyTest : public test::EngineTest {
protected:
    // Gives a unit box whose motion comes only from what the test applies: gravity and angular
    // drag are off. The settings are made during setup, before the object is activated.
    Rigidbody* FreeBody(float mass, const Vec3& at = {0, 0, 0}) {
        GameObject* go = test::Make("body", at, [&](GameObject& g) {
            test::AddBox(g, {1, 1, 1});
            auto* rb = g.AddComponent<Rigidbody>();
            rb->mass = mass;
            rb->useGravity = false;
            rb->angularDrag = 0;
        });
        return go->GetComponent<Rigidbody>();
    }
};

struct ForceCase {
    const char* name;
    ForceMode mode;
    bool everyStep;  // applied in every step (continuous modes) or once
    float mass;
    float expectedSpeed;  // after 1 s, for a push of 4 units along x
};
class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeChangesVelocityAsDocumented) {
    const ForceCase& c = GetParam();
    Rigidbody* rb = FreeBody(c.mass);
    for (int i = 0; i < 50; ++i) {
        // The push goes in before the step that uses it. A continuous mode has to be pushed again
        // in each of the 50 steps to act for the whole second.
        if (c.everyStep || i == 0) rb->AddForce({4, 0, 0}, c.mode);
        Step(0.02);
    }
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
}

// Mass 2 tells the modes apart. Force gives 4 / 2 × 1 s = 2 and Impulse 4 / 2 = 2, while
// Acceleration and VelocityChange leave mass out and reach 4.
INSTANTIATE_TEST_SUITE_P(Cases, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, true, 2, 2},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, true, 2, 4},
                                           ForceCase{"Impulse", ForceMode::Impulse, false, 2, 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, GravityDragAndLocks) {
    // The bodies start 5 apart along x so that these unit boxes do not touch and each shows one
    // effect alone.
    Rigidbody* falling = FreeBody(1, {0, 0, 0});
    falling->SetUseGravity(true);
    Rigidbody* floating = FreeBody(1, {5, 0, 0});
    Rigidbody* dragged = FreeBody(1, {10, 0, 0});
    dragged->drag = 1;
    dragged->SetVelocity({0, 0, 10});
    Rigidbody* locked = FreeBody(1, {15, 0, 0});
    locked->SetConstraints(kFreezePositionY | kFreezeRotation);
    locked->SetUseGravity(true);
    // Gravity and this twist both act on the locked body, so staying still shows that the locks
    // hold, not that nothing pushed it.
    locked->AddTorque({0, 0, 50}, ForceMode::Impulse);
    Step(0.02, 50);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-2f);
    // Speed is updated before position, so after n steps the fall is g × dt² × n(n + 1) / 2. With
    // n = 50 that is 0.5 × 9.81 × 1.02 ≈ 5.0, slightly more than the exact curve gives.
    EXPECT_NEAR(falling->transform().position().y, -0.5f * 9.81f * (1 + 0.02f), 0.05f);  // stepped integration
    EXPECT_VEC_NEAR(floating->transform().position(), Vec3(5, 0, 0), 1e-5f);
    // Each step divides the speed by 1 + drag × dt = 1.02, leaving about 3.715 after 50 steps;
    // smooth exponential decay would give 3.679, outside the tolerance.
    EXPECT_NEAR(dragged->velocity().z, 10 * std::pow(1 / 1.02f, 50), 1e-3f);
    EXPECT_NEAR(locked->transform().position().y, 0, 1e-5f);
    EXPECT_VEC_NEAR(locked->angularVelocity(), Vec3(0), 1e-6f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesToItsTargetAndPushesDynamicBodies) {
    GameObject* paddle = test::Make("paddle", {-2, 0, 0}, [](GameObject& g) {
        test::AddBox(g, {1, 2, 2});
        g.AddComponent<Rigidbody>()->isKinematic = true;
    });
    Rigidbody* ball = FreeBody(1, {0, 0, 0});
    auto* krb = paddle->GetComponent<Rigidbody>();
    for (int i = 0; i < 40; ++i) {
        // Each target is 0.05 on from the current position, so 40 steps cover 2 units and bring
        // the paddle from x = -2 to 0.
        krb->MovePosition(krb->position() + Vec3(0.05f, 0, 0));
        Step(0.02);
    }
    EXPECT_NEAR(paddle->transform().position().x, 0.0f, 1e-4f);
    // The paddle's front ends at x = 0.5 and the box is 0.5 from centre to face, so its centre has
    // to be near 1 or beyond; 0.9 leaves room for slight overlap.
    EXPECT_GT(ball->transform().position().x, 0.9f);  // shoved ahead of the paddle
}

TEST_F(RigidbodyTest, ChildCollidersBelongToTheParentBody) {
    GameObject* root = test::Make("cart", {0, 3, 0}, [](GameObject& g) {
        auto* rb = g.AddComponent<Rigidbody>();
        // Without this the cart would fall during the 50 steps and the height checked below would
        // be wrong.
        rb->useGravity = false;
        GameObject* wheel = CreateGameObject("wheel", &g.transform());
        wheel->transform().SetLocalPosition({2, 0, 0});
        wheel->AddComponent<SphereCollider>()->radius = 0.5f;
    });
    Collider* wheel = Find("cart/wheel")->GetComponent<Collider>();
    EXPECT_EQ(wheel->attachedRigidbody(), root->GetComponent<Rigidbody>());
    root->GetComponent<Rigidbody>()->SetVelocity({0, 0, 1});
    Step(0.02, 50);
    RaycastHit hit;
    // After one second at speed 1 the wheel is at (2, 3, 1), so a ray straight down meets its top
    // at 3 + 0.5. A collider left behind at z = 0 would be missed.
    ASSERT_TRUE(Physics::Raycast({2, 10, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), wheel);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    // Without the body the collider stays in the world as a static one.
    DestroyImmediate(root->GetComponent<Rigidbody>());
    EXPECT_EQ(wheel->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({2, 10, 1}, {0, -1, 0}, hit));
}

}  // namespace
