// Bird flocks: spawning around the start point, roaming inside the area, wandering, scattering, stopping.
#include <gtest/gtest.h>

#include "engine/flock/flock_child.h"
#include "engine/flock/flock_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object_pool.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Flies small flocks for a fixed number of frames and checks where the birds are, where they are
// heading and how fast they go. The controller spawns its birds from an inactive prefab and holds
// them in children(), so a test has to step at least once before it reads that list. From then on
// a bird flies towards its wayPoint and picks another when it gets there, or when Wander or
// ScatterFrom tells it to.
constexpr double kFlockFrame = 1.0 / 60.0;

class FlockTest : public test::EngineTest {
protected:
    // The prefab stays inactive so that it serves as a pattern and does not fly itself. With the
    // default position, the offset of -5 puts the start point at (0, 5, 0), below the roaming
    // area.
    FlockController* MakeFlock(int birds, const Vec3& at = Vec3(0, 10, 0)) {
        bird = CreateGameObject("Bird");
        bird->SetActive(false);
        FlockController* fc = nullptr;
        test::Make("Flock", at, [&](GameObject& go) {
            fc = go.AddComponent<FlockController>();
            fc->childPrefab = bird;
            fc->childAmount = birds;
            fc->roamingSize = 8;
            fc->roamingDepth = 6;
            fc->roamingHeight = 2;
            fc->startPosOffset = Vec3(0, -5, 0);
            fc->spawnSpread = 0.5f;
            fc->minSpeed = 4;
            fc->maxSpeed = 6;
            fc->minDamping = 3;
            fc->maxDamping = 4;
        });
        return fc;
    }
    // Tests against an ellipsoid around the controller whose half axes are the roaming sizes, each
    // widened by the margin. With a margin of 3 the vertical half axis is 2 + 3 = 5.
    static bool InArea(const FlockController& fc, const Vec3& p, float margin) {
        Vec3 d = (p - fc.transform().position()) / (Vec3(fc.roamingSize, fc.roamingHeight, fc.roamingDepth) + margin);
        return glm::dot(d, d) <= 1;
    }
    GameObject* bird = nullptr;
};

TEST_F(FlockTest, BirdsAppearAtTheStartPointAndScatterIntoTheArea) {
    FlockController* fc = MakeFlock(12);
    Step(kFlockFrame);
    ASSERT_EQ(fc->children().size(), 12u);
    const Vec3 start(0, 5, 0);
    for (auto& c : fc->children()) {
        // The birds have already flown for one frame: 0.5 of spread plus 6 / 60 = 0.1 at top
        // speed.
        EXPECT_LE(glm::length(c->transform().position() - start), 0.5f + 6 * kFlockFrame + 1e-3f);
        EXPECT_TRUE(InArea(*fc, c->wayPoint, 1e-3f));
        EXPECT_EQ(c->transform().parent(), &fc->transform());
        EXPECT_TRUE(ObjectPool::IsSpawned(c->gameObject()));
    }
    Step(kFlockFrame, 600);
    int inside = 0;
    for (auto& c : fc->children()) {
        inside += InArea(*fc, c->transform().position(), 3);
        // The start point lies 5 below the centre, right on the edge of the area widened by 3, so
        // a bird that stayed there could still pass the area test.
        EXPECT_GT(glm::length(c->transform().position() - start), 1.0f);
    }
    EXPECT_EQ(inside, 12);  // after ten seconds every bird roams the area
}

TEST_F(FlockTest, ReachingAWaypointPicksTheNext) {
    FlockController* fc = MakeFlock(1);
    Step(kFlockFrame);
    FlockChild* c = fc->children()[0].get();
    // Placing the bird on its waypoint makes the next frame count as an arrival.
    c->transform().SetPosition(c->wayPoint);
    Vec3 old = c->wayPoint;
    Step(kFlockFrame);
    EXPECT_NE(c->wayPoint, old);
    old = c->wayPoint;
    c->Wander();
    EXPECT_NE(c->wayPoint, old);
}

TEST_F(FlockTest, ADisabledBirdStopsFlyingAndResumesWhenEnabled) {
    FlockController* fc = MakeFlock(1);
    Step(kFlockFrame, 5);
    FlockChild* c = fc->children()[0].get();
    c->SetEnabled(false);
    Vec3 at = c->transform().position();
    Step(kFlockFrame, 30);
    EXPECT_EQ(c->transform().position(), at);
    c->SetEnabled(true);
    c->Wander();
    Step(kFlockFrame, 30);
    EXPECT_GT(glm::length(c->transform().position() - at), 1.0f);
}

TEST_F(FlockTest, ABirdWithABodyFliesThroughIt) {
    // Builds its own flock, since the prefab needs a collider and a body before it is copied; the
    // other controller settings keep their defaults.
    bird = CreateGameObject("Bird");
    bird->SetActive(false);
    bird->AddComponent<SphereCollider>()->radius = 0.2f;
    bird->AddComponent<Rigidbody>();
    FlockController* fc = nullptr;
    test::Make("Flock", Vec3(0, 10, 0), [&](GameObject& go) {
        fc = go.AddComponent<FlockController>();
        fc->childPrefab = bird;
        fc->childAmount = 1;
    });
    Step(kFlockFrame, 60);
    FlockChild* c = fc->children()[0].get();
    Rigidbody* rb = c->GetComponent<Rigidbody>();
    EXPECT_NEAR(glm::length(rb->velocity()), c->speed, 0.5f);
    EXPECT_GT(c->transform().position().y, 5.0f);  // flying, not falling
    // Stunned: the body falls under gravity.
    c->SetEnabled(false);
    float y = c->transform().position().y;
    Step(kFlockFrame, 60);
    // At earth gravity a second of free fall is about 4.9 units, so 2 leaves room for upward speed
    // left from flying.
    EXPECT_LT(c->transform().position().y, y - 2.0f);
}

TEST_F(FlockTest, ScatterFromSendsEveryBirdAway) {
    FlockController* fc = MakeFlock(6);
    Step(kFlockFrame, 120);
    const Vec3 threat = fc->transform().position();
    std::vector<float> before;
    // Distances are taken before the scatter and in the order of the children, so the index in the
    // loop below matches them as long as no bird is added or removed.
    for (auto& c : fc->children()) before.push_back(glm::length(c->transform().position() - threat));
    fc->ScatterFrom(threat);
    Step(kFlockFrame, 60);
    size_t i = 0;
    for (auto& c : fc->children()) {
        EXPECT_EQ(c->targetSpeed, fc->maxSpeed);
        // The new waypoint must lie farther from the threat than the bird itself did, so the
        // flight leads outwards.
        EXPECT_GT(glm::length(c->wayPoint - threat), before[i]);
        ++i;
    }
}

}  // namespace
