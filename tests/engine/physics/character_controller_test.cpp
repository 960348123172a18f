// The capsule character controller: ground, walls, steps, slopes, ceilings and the per-contact reports.
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class HitLog : public Behaviour {
public:
    std::vector<std::string> names;
    std::vector<Vec3> normals;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        names.push_back(hit.collider->name());
        normals.push_back(hit.normal);
    }
};

// Every test runs twice: with the level made of boxes, and with the same shapes as triangle meshes
// (the controller sweeps those by its own exact test).
enum class Geometry { Boxes, Meshes };

std::shared_ptr<CollisionMesh> BoxMesh(const Vec3& size) {
    auto m = std::make_shared<CollisionMesh>();
    Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) m->vertices.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    const uint32_t faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (auto& f : faces) m->indices.insert(m->indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    return m;
}

class ControllerFixture : public test::EngineTest {
protected:
    explicit ControllerFixture(Geometry geometry) : geometry_(geometry) {
        Solid("ground", {0, -0.5f, 0}, {100, 1, 100});
        player = test::Make("player", {0, 1.2f, 0}, [this](GameObject& go) {
            cc = go.AddComponent<CharacterController>();
            log = go.AddComponent<HitLog>();
            // A trigger and a solid child of the player's own never block it.
            GameObject* child = CreateGameObject("feet", &go.transform());
            test::AddBox(*child, {0.5f, 0.5f, 0.5f});
        });
        Step(1.0 / 60);
    }
    // A static solid: a box collider, or a triangle mesh of the same box.
    GameObject* Solid(const std::string& name, const Vec3& position, const Vec3& size, const Quat& rotation = Quat(1, 0, 0, 0)) {
        if (geometry_ == Geometry::Boxes) return test::StaticBox(name, position, size, rotation);
        return test::Make(name, position, [&](GameObject& go) { go.AddComponent<MeshCollider>()->mesh = BoxMesh(size); }, rotation);
    }
    // Walks for n frames at the given horizontal velocity, with a downward push like the player's.
    uint32_t Walk(const Vec3& velocity, int frames) {
        uint32_t flags = 0;
        for (int i = 0; i < frames; ++i) {
            Step(1.0 / 60);
            flags = cc->Move((velocity + Vec3(0, -4, 0)) / 60.0f);
        }
        return flags;
    }
    float Bottom() const { return player->transform().position().y - 1.0f; }

    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
    HitLog* log = nullptr;
    Geometry geometry_;
};

class ControllerTest : public ControllerFixture, public ::testing::WithParamInterface<Geometry> {
protected:
    ControllerTest() : ControllerFixture(GetParam()) {}
};

std::string GeometryName(Geometry g) { return g == Geometry::Boxes ? "Boxes" : "Meshes"; }

TEST_P(ControllerTest, SettlesOnTheGroundAtTheSkinWidth) {
    uint32_t flags = cc->Move({0, -1, 0});
    EXPECT_EQ(flags, uint32_t(kCollisionBelow));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Bottom(), cc->skinWidth, 0.01f);
    ASSERT_FALSE(log->names.empty());
    EXPECT_EQ(log->names.back(), "ground");
    EXPECT_VEC_NEAR(log->normals.back(), Vec3(0, 1, 0), 1e-3f);
    // Standing still with the downward push stays put and stays grounded.
    float y = player->transform().position().y;
    EXPECT_EQ(Walk({0, 0, 0}, 10), uint32_t(kCollisionBelow));
    EXPECT_NEAR(player->transform().position().y, y, 1e-3f);
}

TEST_P(ControllerTest, StopsAtAWallAndSlidesAlongIt) {
    Solid("wall", {0, 1, 3}, {10, 2, 1});
    Walk({0, 0, 0}, 1);
    uint32_t flags = Walk({0, 0, 6}, 60);
    EXPECT_TRUE(flags & kCollisionSides);
    EXPECT_TRUE(flags & kCollisionBelow);
    // The wall's face is at z = 2.5; the capsule keeps its radius and the skin width away.
    EXPECT_NEAR(player->transform().position().z, 2.5f - 0.5f - cc->skinWidth, 0.01f);
    EXPECT_NE(std::find(log->names.begin(), log->names.end(), "wall"), log->names.end());
    // Pushing diagonally into the wall slides sideways at the speed's sideways part.
    float x0 = player->transform().position().x;
    Walk({3, 0, 3}, 60);
    EXPECT_NEAR(player->transform().position().x - x0, 3.0f, 0.05f);
    EXPECT_NEAR(player->transform().position().z, 2.5f - 0.5f - cc->skinWidth, 0.01f);
    EXPECT_NEAR(cc->velocity().x, 3.0f, 0.05f);
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};
class StepTest : public ControllerFixture, public ::testing::WithParamInterface<std::tuple<StepCase, Geometry>> {
protected:
    StepTest() : ControllerFixture(std::get<1>(GetParam())) {}
};

TEST_P(StepTest, ClimbsStepsUpToTheStepOffset) {
    const StepCase& c = std::get<0>(GetParam());
    float h = c.height;
    Solid("step", {0, h * 0.5f, 3}, {10, h, 2});
    Walk({0, 0, 0}, 1);
    Walk({0, 0, 4}, 45);  // 3 units: onto the step (z 2..4), not beyond
    if (c.climbs) {
        EXPECT_GT(player->transform().position().z, 2.5f);
        EXPECT_NEAR(Bottom(), h + cc->skinWidth, 0.02f);
    } else {
        EXPECT_LT(player->transform().position().z, 2.0f - 0.5f);
        EXPECT_NEAR(Bottom(), cc->skinWidth, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StepTest,
                         ::testing::Combine(::testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"AtOffset", 0.29f, true},
                                                              StepCase{"Knee", 0.6f, false}, StepCase{"Wall", 1.5f, false}),
                                            ::testing::Values(Geometry::Boxes, Geometry::Meshes)),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + GeometryName(std::get<1>(info.param)); });

struct SlopeCase {
    const char* name;
    float degrees;
    bool walksUp;
};
class SlopeTest : public ControllerFixture, public ::testing::WithParamInterface<std::tuple<SlopeCase, Geometry>> {
protected:
    SlopeTest() : ControllerFixture(std::get<1>(GetParam())) {}
};

TEST_P(SlopeTest, WalksUpSlopesBelowTheLimitOnly) {
    // A long ramp rising along +z from z = 2.
    const SlopeCase& c = std::get<0>(GetParam());
    float a = c.degrees;
    float len = 20;
    Quat tilt = math::Euler(-a, 0, 0);
    Vec3 centre = Vec3(0, 0, 2) + tilt * Vec3(0, -0.5f, len * 0.5f);
    Solid("ramp", centre, {10, 1, len}, tilt);
    Walk({0, 0, 0}, 1);
    Walk({0, 0, 4}, 120);
    float climbed = Bottom();
    if (c.walksUp) {
        EXPECT_GT(climbed, 1.5f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_LT(climbed, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlopeTest,
                         ::testing::Combine(::testing::Values(SlopeCase{"Gentle", 20, true}, SlopeCase{"BelowLimit", 40, true},
                                                              SlopeCase{"Steep", 55, false}, SlopeCase{"Cliff", 75, false}),
                                            ::testing::Values(Geometry::Boxes, Geometry::Meshes)),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + GeometryName(std::get<1>(info.param)); });

TEST_P(ControllerTest, HitsTheCeilingWhenJumping) {
    Solid("ceiling", {0, 3, 0}, {10, 0.5f, 10});
    Walk({0, 0, 0}, 1);
    uint32_t flags = cc->Move({0, 2, 0});
    EXPECT_TRUE(flags & kCollisionAbove);
    EXPECT_FALSE(flags & kCollisionBelow);
    EXPECT_NEAR(player->transform().position().y + 1.0f, 2.75f - cc->skinWidth, 0.01f);
}

TEST_P(ControllerTest, WalkingOffALedgeFallsAndLands) {
    Solid("ledge", {0, 1, 0}, {4, 2, 4});
    player->transform().SetPosition({0, 3.2f, 0});
    Walk({0, 0, 0}, 2);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Bottom(), 2 + cc->skinWidth, 0.02f);
    Walk({0, 0, 5}, 40);  // the capsule clears the edge at z = 2 + radius + skin
    EXPECT_LT(Bottom(), 2.0f);
    EXPECT_FALSE(cc->isGrounded());
    Walk({0, 0, 0}, 60);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Bottom(), cc->skinWidth, 0.02f);
}

TEST_P(ControllerTest, PlacedInsideGeometryIsPushedOut) {
    Solid("crate", {0, 1, 0.6f}, {2, 2, 1});  // overlaps the capsule's front
    Walk({0, 0, 0}, 1);
    EXPECT_LE(player->transform().position().z, 0.1f - 0.5f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControllerTest, ::testing::Values(Geometry::Boxes, Geometry::Meshes),
                         [](const auto& info) { return GeometryName(info.param); });

}  // namespace
