// Ray casts, overlaps, closest points and the x-y plane queries.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Places shapes at round coordinates and compares what the queries report with values worked out
// by hand from their faces and radii. No test here steps the simulation, so they all rely on
// queries seeing a collider as it stands now, just after it was made, moved or put on another
// layer. The mesh tests go one stage further back: text is parsed into a CollisionMesh, hung on a
// MeshCollider and then hit by a ray, while the parser tests look at the error text alone. The two
// parameterised suites take their shapes and expected answers from the tables that instantiate
// them.
class QueryTest : public test::EngineTest {};

TEST_F(QueryTest, RayReportsFirstHitWithPointNormalDistanceAndCollider) {
    // The box is 1 deep and centred on z = 5, so its front face is at 4.5, which gives the hit
    // point and distance below.
    auto* near = test::StaticBox("near", {0, 0, 5}, {2, 2, 1});
    test::StaticBox("far", {0, 0, 10}, {2, 2, 1});
    RaycastHit hit;
    // The direction has length 2, yet the distance must come out as 4.5 and not 2.25: it is
    // measured in world units, not in multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.collider.get(), near->GetComponent<Collider>());
    EXPECT_VEC_NEAR(hit.point, Vec3(0, 0, 4.5f), 1e-3f);
    EXPECT_VEC_NEAR(hit.normal, Vec3(0, 0, -1), 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));   // no direction
}

TEST_F(QueryTest, LayerMaskAndTriggerSettingFilterHits) {
    auto* wall = test::StaticBox("wall", {0, 0, 5}, {2, 2, 1});
    wall->SetLayer(LayerMask::NameToLayer("Ground"));
    // The trigger's front face is at z = 2.5, ahead of the wall's at 4.5, so which of the two is
    // reported shows whether triggers were counted.
    test::StaticBox("volume", {0, 0, 3}, {2, 2, 1}, Quat(1, 0, 0, 0), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "volume");  // triggers are hit by default
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The wall is on "Ground" and the mask holds only "Player", so with triggers ignored nothing
    // is left to hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::GetMask({"Player"}), QueryTriggerInteraction::Ignore));
    wall->SetLayer(2);  // "Ignore Raycast" is outside the default mask
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
}

// The ray leaves the first box through its face at z = 2. That face must not count either, or
// "around" would be reported ahead of "beyond", whose front is at 5.5.
TEST_F(QueryTest, RayStartingInsideAShapeDoesNotHitIt) {
    test::StaticBox("around", {0, 0, 0}, {4, 4, 4});
    test::StaticBox("beyond", {0, 0, 6}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "beyond");
}

TEST_F(QueryTest, QueriesSeeObjectsMovedSinceTheLastStep) {
    auto* box = test::StaticBox("box", {0, 0, 5}, {1, 1, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // No step follows the move, so the query itself has to pick up the new transform. The two
    // casts after it check both halves: the old place is empty and the new one is filled.
    box->transform().SetPosition({10, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, RaycastAllListsEachColliderNearestFirst) {
    // Built from far to near (b3 at z = 9 first, b1 at z = 3 last), so a list in creation order
    // would fail the checks below.
    for (int i = 3; i >= 1; --i) test::StaticBox("b" + std::to_string(i), {0, 0, float(i * 3)}, {1, 1, 1});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "b1");
    EXPECT_EQ(hits[1].collider->name(), "b2");
    EXPECT_EQ(hits[2].collider->name(), "b3");
}

// A 10 × 10 quad in the x-z plane at y = 0, with texture coordinates running 0..1 along x and z, from
// OBJ text or from the JSON mesh form.
std::shared_ptr<CollisionMesh> Quad(bool json) {
    std::string err;
    // Both forms describe the same quad, but JSON gives normals and two triangles, while the OBJ
    // text has no normals and a single four-cornered face that the parser must split. In both, u =
    // (x + 5) / 10 and v = (z + 5) / 10.
    auto m = json ? CollisionMesh::ParseMeshJson(R"({"vertices": [-5,0,-5, 5,0,-5, 5,0,5, -5,0,5],
                                                     "normals": [0,1,0, 0,1,0, 0,1,0, 0,1,0],
                                                     "uv": [0,0, 1,0, 1,1, 0,1], "indices": [0,1,2, 0,2,3]})",
                                                 &err)
                  : CollisionMesh::ParseObj(
                        "v -5 0 -5\nv 5 0 -5\nv 5 0 5\nv -5 0 5\n"
                        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                        "f 1/1 2/2 3/3 4/4\n",
                        &err);
    // Only records the failure and goes on, so a failed parse still returns its null mesh to the
    // caller.
    EXPECT_TRUE(m) << err;
    return m;
}

// One downward ray onto the quad: the mesh scale, where the ray starts in world space, the texture
// coordinate expected there, and which parser builds the mesh.
struct UvCase {
    Vec3 scale;
    Vec3 origin;
    Vec2 uv;
    bool json = false;
};
class MeshUvTest : public QueryTest, public ::testing::WithParamInterface<UvCase> {};

TEST_P(MeshUvTest, RayHitOnMeshReportsInterpolatedTextureCoordinate) {
    const UvCase& c = GetParam();
    test::Make("ground", {0, 0, 0}, [&](GameObject& go) {
        go.transform().SetLocalScale(c.scale);
        go.AddComponent<MeshCollider>()->mesh = Quad(c.json);
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, {0, -5, 0}, hit, 8));
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
    // Only checked for being set: the ray through the quad's centre lands on the edge shared by
    // its two triangles, where either index would be right.
    EXPECT_GE(hit.triangleIndex, 0);
    // The cross product of the first triangle's edges, (10, 0, 0) × (10, 0, 10), points to -y, so
    // the expected +y is the side the ray comes from and not that product's direction.
    EXPECT_VEC_NEAR(hit.normal, Vec3(0, 1, 0), 1e-4f);
}

// The scaled cases show that the coordinate follows the mesh and not the world: at scale 2, a ray
// at x = 5, z = -5 meets local (2.5, -2.5), giving u = 7.5 / 10 = 0.75 and v = 2.5 / 10 = 0.25.
INSTANTIATE_TEST_SUITE_P(Cases, MeshUvTest,
                         ::testing::Values(UvCase{{1, 1, 1}, {0, 3, 0}, {0.5f, 0.5f}}, UvCase{{1, 1, 1}, {-2.5f, 3, 2.5f}, {0.25f, 0.75f}},
                                           UvCase{{2, 1, 2}, {5, 3, -5}, {0.75f, 0.25f}},
                                           UvCase{{1, 1, 1}, {-2.5f, 3, 2.5f}, {0.25f, 0.75f}, true},
                                           UvCase{{2, 1, 2}, {5, 3, -5}, {0.75f, 0.25f}, true}));

TEST_F(QueryTest, ObjMeshErrorsAreReported) {
    std::string err;
    // The face on the third line names vertex 3 when only two exist, and the message must point at
    // that line.
    EXPECT_FALSE(CollisionMesh::ParseObj("v 0 0 0\nv 1 0 0\nf 1 2 3\n", &err));
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;
    EXPECT_FALSE(CollisionMesh::ParseObj("v 0 0\n", &err));
    EXPECT_FALSE(CollisionMesh::ParseObj("", &err));
}

TEST_F(QueryTest, JsonMeshErrorsAreReported) {
    // Each text is paired with a fragment its error must contain. Each breaks one rule, for
    // example index 3 with three vertices, where the highest valid index is 2.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "JSON object"},
        {R"({"vertices": [0,0,0, 1,0], "indices": [0,1,2]})", "vertices"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,0,1], "indices": [0,1,3]})", "does not exist"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,0,1], "indices": [0,1]})", "whole triangles"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,0,1], "indices": [0,1,-2]})", "whole number"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,0,1], "uv": [0,0], "indices": [0,1,2]})", "one per vertex"},
    };
    for (auto [text, why] : cases) {
        // A fresh string for each case, so that a message left by an earlier one cannot satisfy
        // the search.
        std::string err;
        EXPECT_FALSE(CollisionMesh::ParseMeshJson(text, &err)) << text;
        EXPECT_NE(err.find(why), std::string::npos) << text << ": " << err;
    }
}

TEST_F(QueryTest, SphereOverlapFillsAFixedBufferInColliderOrder) {
    for (int i = 0; i < 7; ++i) test::StaticBox("b" + std::to_string(i), {float(i), 0, 0}, {0.5f, 0.5f, 0.5f});
    auto* player = test::StaticBox("player", {3, 1, 0}, {0.5f, 0.5f, 0.5f});
    player->SetLayer(11);
    Ref<Collider> buffer[5];
    // All eight boxes lie within the radius but the buffer holds five, so the count returned is
    // the number written, not the number in reach. The order is that of creation: b0 comes first
    // although b3 is nearest the centre.
    int n = Physics::OverlapSphereNonAlloc({3, 0, 0}, 10, buffer);
    ASSERT_EQ(n, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buffer[i]->name(), "b" + std::to_string(i));
    n = Physics::OverlapSphereNonAlloc({3, 0, 0}, 10, buffer, LayerMask::GetMask({"Player"}));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(buffer[0]->name(), "player");
    // Touching only: a sphere that stops short of the boxes finds none of them.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 5, 0}, 3.0f, buffer), 0);
    // The nearest surface is the top of "player" at y = 1.25, which is 3.75 below the centre:
    // radius 3 falls short of it and 4.1 reaches it.
    EXPECT_TRUE(Physics::CheckSphere({3, 5, 0}, 4.1f));
}

TEST_F(QueryTest, ClosestPointOnEachShape) {
    auto* box = test::StaticBox("box", {0, 0, 0}, {2, 2, 2}, math::Euler(0, 45, 0));
    Collider* b = box->GetComponent<Collider>();
    // Along the rotated box's local +x axis, the face is 1 away from the centre.
    Vec3 dir = math::Right(math::Euler(0, 45, 0));
    EXPECT_VEC_NEAR(b->ClosestPoint(dir * 5.0f), dir, 1e-4f);
    EXPECT_EQ(b->ClosestPoint({0.2f, 0.1f, 0}), Vec3(0.2f, 0.1f, 0));  // inside: the point itself

    // The collider's own centre offset counts: 10 + 1 puts the sphere's middle at y = 11, and
    // radius 2 puts its top at 13.
    auto* ball = test::Make("ball", {0, 10, 0}, [](GameObject& go) {
        auto* s = go.AddComponent<SphereCollider>();
        s->radius = 2;
        s->center = {0, 1, 0};
    });
    EXPECT_VEC_NEAR(ball->GetComponent<Collider>()->ClosestPoint({0, 20, 0}), Vec3(0, 13, 0), 1e-4f);

    // Height takes in the round caps, so the top is 3 / 2 = 1.5 above the centre, not 1.5 + 0.5.
    // The side is one radius out.
    auto* cap = test::Make("cap", {0, 0, 10}, [](GameObject& go) {
        auto* c = go.AddComponent<CapsuleCollider>();
        c->radius = 0.5f;
        c->height = 3;
    });
    EXPECT_VEC_NEAR(cap->GetComponent<Collider>()->ClosestPoint({0, 10, 10}), Vec3(0, 1.5f, 10), 1e-4f);
    EXPECT_VEC_NEAR(cap->GetComponent<Collider>()->ClosestPoint({3, 0, 10}), Vec3(0.5f, 0, 10), 1e-4f);

    // The same placement asked of a collider as if it stood elsewhere.
    EXPECT_VEC_NEAR(Physics::ClosestPoint({10, 20, 0}, *ball->GetComponent<Collider>(), {10, 0, 0}, Quat(1, 0, 0, 0)), Vec3(10, 3, 0), 1e-4f);
}

TEST_F(QueryTest, PlaneQueriesWorkInTheXYPlane) {
    test::StaticBox("left", {-3, 0, 0}, {1, 1, 1});
    test::StaticBox("right", {3, 0, 0}, {1, 1, 1});
    test::StaticBox("offplane", {0, 3, 5}, {1, 1, 1});  // not cut by z = 0
    Ref<Collider> buffer[4];
    // The circle spans x from 1 to 3 and the right box starts at 2.5, so they overlap; the left
    // box is well out of reach.
    int n = Physics2D::OverlapCircleNonAlloc({2, 0}, 1.0f, buffer);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(buffer[0]->name(), "right");
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {-1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "left");
    EXPECT_NEAR(hit.point.x, -2.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // Fraction is the share of the ray's full length: 2.5 of 10.
    EXPECT_NEAR(hit.fraction, 0.25f, 1e-3f);
    // In x and y alone this ray would run into "offplane", which starts at y = 2.5, so the miss
    // shows that depth is taken into account.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10));
}

// The circle is the plane's: what lies above or below it is out, however near, and a collider counts
// by where its cut with the plane reaches.
struct CircleCase {
    const char* name;
    Vec3 at;
    std::function<void(GameObject&)> shape;
    // Whether a circle of radius 1.9 about the origin should count the shape.
    bool found;
};

class CircleOverlapTest : public QueryTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleOverlapTest, CountsCollidersByTheirCutWithThePlane) {
    const CircleCase& c = GetParam();
    test::Make("shape", c.at, c.shape);
    Ref<Collider> buffer[2];
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 1.9f, buffer), c.found ? 1 : 0);
}

void Ball(GameObject& go) { go.AddComponent<SphereCollider>()->radius = 0.3f; }
void Cube(GameObject& go) { test::AddBox(go, {0.5f, 0.5f, 0.5f}); }
// Long in z, so it crosses z = 0 even when its centre is 2 away from the plane.
void Pole(GameObject& go) { test::AddBox(go, {0.2f, 0.2f, 10}); }

// A ball of radius 0.3 at height 0.25 cuts the plane in a circle of radius √(0.09 - 0.0625) ≈
// 0.166, reaching in to x ≈ 1.834, inside 1.9. At height 0.29 the cut shrinks to about 0.077 and
// stops at 1.923, outside, although a sphere of radius 1.9 would still touch that ball. The poles
// straddle the rim in the same way, with near sides at y = 1.85 and 1.95.
INSTANTIATE_TEST_SUITE_P(Cases, CircleOverlapTest,
                         ::testing::Values(CircleCase{"BallInThePlane", {2, 0, 0}, Ball, true},
                                           CircleCase{"BallCutNearTheCentre", {2, 0, 0.25f}, Ball, true},
                                           CircleCase{"BallCutOutsideTheRim", {2, 0, 0.29f}, Ball, false},
                                           CircleCase{"BallAbove", {1, 0, 0.5f}, Ball, false},
                                           CircleCase{"BallBelow", {0, 1, -0.4f}, Ball, false},
                                           CircleCase{"CubeAbove", {1, 0, 1}, Cube, false},
                                           CircleCase{"PoleThroughThePlane", {0, 1.95f, 2}, Pole, true},
                                           CircleCase{"PoleBeyondTheRim", {0, 2.05f, 0}, Pole, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
