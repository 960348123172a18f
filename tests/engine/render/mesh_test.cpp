// Meshes: the primitives face outwards with clockwise triangles; mesh files are checked.
#include <gtest/gtest.h>

#include "engine/render/mesh.h"

using namespace engine;

namespace {

// Checks mesh data without an engine or device fixture: the generated primitives, the JSON loader
// and the box transform of Bounds. The primitive suite calls each factory through a function
// pointer, walks the indices three at a time to compare winding with the stored normals, and then
// compares the bounds with a known size. The loader tests expect either a mesh with its sub-meshes
// and generated normals, or null and an error containing a given fragment.
struct Primitive {
    const char* name;
    std::shared_ptr<Mesh> (*make)();
    Vec3 size;  // of the bounds
};
class PrimitiveMesh : public ::testing::TestWithParam<Primitive> {};

TEST_P(PrimitiveMesh, TrianglesWindClockwiseSeenFromOutsideAndNormalsPointOut) {
    auto m = GetParam().make();
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        const Vec3 &a = m->vertices[m->indices[i]], &b = m->vertices[m->indices[i + 1]], &c = m->vertices[m->indices[i + 2]];
        // With +z forward, cross(b − a, c − a) points towards a viewer who sees the corners clockwise.
        Vec3 facing = glm::cross(b - a, c - a);
        // Only the sign of the dot products matters, so the three corner normals are summed
        // without averaging or normalising.
        Vec3 normal = m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
        // Strictly greater than zero also rejects triangles without area, whose cross product is
        // zero.
        ASSERT_GT(glm::dot(facing, normal), 0) << GetParam().name << " triangle " << i / 3;
        Vec3 centroid = (a + b + c) / 3.0f;
        // The closed shapes surround the origin, so the centroid serves as the outward direction.
        // Plane and Quad are flat and have no inside, and a centroid lying in the surface would
        // give a dot product of 0.
        if (std::string(GetParam().name) != "Plane" && std::string(GetParam().name) != "Quad") {
            ASSERT_GT(glm::dot(normal, centroid), 0) << GetParam().name << " normal points inwards at " << i / 3;
        }
    }
    EXPECT_NEAR(glm::length(m->bounds().size() - GetParam().size), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveMesh, ::testing::Values(
    Primitive{"Plane", [] { return Mesh::Plane(); }, {10, 0, 10}},
    Primitive{"Cube", [] { return Mesh::Cube(); }, {1, 1, 1}},
    Primitive{"Sphere", [] { return Mesh::Sphere(); }, {1, 1, 1}},
    Primitive{"Capsule", [] { return Mesh::Capsule(); }, {1, 2, 1}},
    Primitive{"Quad", [] { return Mesh::Quad(); }, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFile, ReadsVerticesTrianglesAndSubMeshes) {
    std::string error;
    auto m = Mesh::FromJson(R"({"vertices": [0,0,0, 0,1,0, 1,0,0, 1,1,0], "uv": [0,0, 0,1, 1,0, 1,1],
        "indices": [0,1,2, 2,1,3], "subMeshes": [[0, 3], [3, 3]]})", &error);
    ASSERT_TRUE(m) << error;
    // Each pair is a start and a count within the index list, so [3, 3] is the second triangle, 2,
    // 1, 3.
    EXPECT_EQ(m->subMeshCount(), 2u);
    EXPECT_EQ(m->subMesh(1).start, 3u);
    EXPECT_EQ(m->subMesh(7).start, 3u);  // past the end: the last one
    ASSERT_EQ(m->normals.size(), 4u);    // made from the triangles when the file has none
    // For corners 0, 1, 2 the edges are (0,1,0) and (1,0,0), and their cross product is (0,0,-1).
    EXPECT_NEAR(m->normals[0].z, -1, 1e-5f);
    EXPECT_EQ(m->bounds().max(), Vec3(1, 1, 0));
}

struct BadMesh {
    const char* json;
    const char* problem;
};
class BadMeshFile : public ::testing::TestWithParam<BadMesh> {};

TEST_P(BadMeshFile, IsRefused) {
    std::string error;
    EXPECT_FALSE(Mesh::FromJson(GetParam().json, &error));
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// The numbers sit just past a limit: two floats are not a whole vertex, two uv pairs meet one
// vertex, index 3 meets vertices 0 to 2, and a count of 6 meets three indices.
INSTANTIATE_TEST_SUITE_P(Cases, BadMeshFile, ::testing::Values(
    BadMesh{R"({"vertices": [0, 0]})", "\"vertices\""},
    BadMesh{R"({"vertices": [0,0,0], "uv": [0,0, 1,1]})", "one entry per vertex"},
    BadMesh{R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, 3]})", "outside the vertex list"},
    BadMesh{R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, 2], "subMeshes": [[0, 6]]})", "outside the index list"},
    BadMesh{"not json", "not a JSON object"}));

TEST(BoundsTest, TransformedBoxHoldsTheRotatedCorners) {
    Bounds b{Vec3(0), Vec3(1, 2, 3)};
    Mat4 m = glm::mat4_cast(math::Euler(0, 90, 0));
    // glm stores matrices by column, so column 3 is the translation.
    m[3] = Vec4(10, 0, 0, 1);
    Bounds t = b.Transformed(m);
    EXPECT_NEAR(t.center.x, 10, 1e-5f);
    // A quarter turn about y swaps the x and z half sizes, 1 and 3.
    EXPECT_NEAR(t.extents.x, 3, 1e-5f);
    EXPECT_NEAR(t.extents.z, 1, 1e-5f);
}

}  // namespace
