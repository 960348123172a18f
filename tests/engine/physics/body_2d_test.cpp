// Side-view bodies: gravity with its scale, forces and jumps, held to the plane against pushes out of
// it, resting on 3-D and 2-D ground with one collision notice, found by the plane queries, and read
// from scene files.
#include <gtest/gtest.h>

#include "engine/physics/body_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class Landing : public Behaviour {
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

class Body2DTest : public test::EngineTest {
protected:
    Rigidbody2D* Box(const Vec3& at, float gravityScale = 1, float mass = 1) {
        GameObject* go = test::Make("box", at, [&](GameObject& g) {
            g.AddComponent<BoxCollider2D>()->size = {1, 1};
            auto* rb = g.AddComponent<Rigidbody2D>();
            rb->gravityScale = gravityScale;
            rb->mass = mass;
            g.AddComponent<Landing>();
        });
        return go->GetComponent<Rigidbody2D>();
    }
};

TEST_F(Body2DTest, FallsAtItsGravityScaleAndForcesAndImpulsesPushIt) {
    Rigidbody2D* plain = Box({0, 50, 0});
    Rigidbody2D* half = Box({5, 50, 0}, 0.5f);
    Rigidbody2D* floating = Box({10, 50, 0}, 0);
    Step(0.02, 50);
    EXPECT_NEAR(plain->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(half->velocity().y, -9.81f / 2, 1e-3f);
    EXPECT_EQ(floating->velocity(), Vec2(0, 0));
    floating->SetGravityScale(2);
    Step(0.02, 50);
    EXPECT_NEAR(floating->velocity().y, -2 * 9.81f, 1e-3f);

    // A force acts over one step (400 N on 2 kg for 0.02 s), an impulse at once.
    Rigidbody2D* pushed = Box({20, 50, 0}, 0, 2);
    pushed->AddForce({0, 400});
    Step(0.02);
    EXPECT_NEAR(pushed->velocity().y, 4, 1e-3f);
    pushed->AddForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(pushed->velocity().x, 5, 1e-3f);
    pushed->SetVelocity({-1, 2});
    EXPECT_EQ(pushed->velocity(), Vec2(-1, 2));
}

TEST_F(Body2DTest, StaysInItsPlaneAndTurnsOnlyAboutZ) {
    Rigidbody2D* body = Box({0, 0, 3}, 0);
    body->Rigidbody::AddForce({5, 0, 50}, ForceMode::Impulse);
    body->AddTorque({30, 30, 2}, ForceMode::Impulse);
    Step(0.02, 20);
    const Transform& t = body->transform();
    EXPECT_FLOAT_EQ(t.position().z, 3);
    EXPECT_GT(t.position().x, 1);
    EXPECT_NEAR(glm::dot(t.forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f) << "no turn out of the plane";
    EXPECT_GT(std::fabs(body->rotation()), 1.0f) << "but it turns about z";
    body->SetConstraints(kFreezeRotationZ);
    const float angle = body->rotation();
    body->AddTorque({0, 0, 5}, ForceMode::Impulse);
    Step(0.02, 5);
    EXPECT_NEAR(body->rotation(), angle, 1e-3f);
    EXPECT_FLOAT_EQ(t.position().z, 3) << "the plane is kept whatever the scene's constraints";
}

TEST_F(Body2DTest, LandsOnThreeDAndTwoDGroundWithOneCollisionNoticeEach) {
    test::StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 4});
    GameObject* ledge = test::Make("Ledge", {30, 2, 0}, [](GameObject& g) { g.AddComponent<BoxCollider2D>()->size = {6, 1}; });
    Rigidbody2D* a = Box({0, 3, 0});
    Rigidbody2D* b = Box({30, 6, 0});
    b->SetConstraints(kFreezeRotationZ);
    Step(0.02, 150);
    EXPECT_NEAR(a->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b->position().y, ledge->transform().position().y + 1.0f, 0.05f);
    EXPECT_NEAR(a->velocity().y, 0, 0.05f);
    EXPECT_EQ(a->GetComponent<Landing>()->enters, 1);
    EXPECT_EQ(b->GetComponent<Landing>()->enters, 1);
}

TEST_F(Body2DTest, ThePlaneQueriesFindTwoDBoxes) {
    test::Make("Wall", {4, 0, 0}, [](GameObject& g) { g.AddComponent<BoxCollider2D>()->size = {1, 4}; });
    Step(0.02);
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    Ref<Collider> found[5];
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({2.8f, 1.5f}, 0.8f, found), 1);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({2.0f, 1.5f}, 0.8f, found), 0);
}

TEST_F(Body2DTest, SceneFilesCarryTheirFields) {
    RegisterEngineTypes();
    LoadSceneText("Side", R"({"objects": [{"name": "Box", "position": [0, 5, 0], "components": [
        {"type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 0.25]},
        {"type": "Rigidbody2D", "gravityScale": 0.25, "mass": 3, "constraints": 64}]}]})");
    GameObject* box = Find("Box");
    ASSERT_TRUE(box);
    auto* c = box->GetComponent<BoxCollider2D>();
    auto* rb = box->GetComponent<Rigidbody2D>();
    EXPECT_EQ(c->size, Vec2(2, 0.5f));
    EXPECT_EQ(c->offset, Vec2(0, 0.25f));
    EXPECT_FLOAT_EQ(rb->gravityScale, 0.25f);
    EXPECT_EQ(box->GetComponent<Rigidbody>(), rb);
    EXPECT_NEAR(c->bounds().max().y, 5.5f, 0.01f);
    EXPECT_NEAR(c->bounds().extents.z, BoxCollider2D::kDepth / 2, 0.01f);
}

}  // namespace
