// Meshes: vertices, triangles in sub-meshes, and the generated primitives.
//
// Triangles wind clockwise seen from their front side (the engine's left-handed convention).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

// Axis-aligned box.

class Mesh : public Asset {
public:
    Mesh() = default;
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Vertex data; normals, uv and colors are either empty or as long as vertices.
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;  // triangles
    struct SubMesh {
        uint32_t start = 0, count = 0;  // a range of indices
    };
    std::vector<SubMesh> subMeshes;  // empty: one sub-mesh with every index

    // Call after changing the data: recomputes the bounds and marks the mesh for upload.
    void Apply();
    const Bounds& bounds() const { return bounds_; }
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(size_t i) const;
    void RecalculateNormals();

    // A JSON mesh file (as the game's tools write them) or one of "builtin/Plane", "builtin/Cube",
    // "builtin/Sphere", "builtin/Capsule", "builtin/Quad".
    //   {"vertices": [x,y,z, ...], "normals": [...], "uv": [u,v, ...], "colors": [r,g,b,a, ...],
    //    "indices": [...], "subMeshes": [[start, count], ...]}
    static std::shared_ptr<Mesh> Load(const std::string& relativePath);
    // Parses the JSON form; null and the problem in error when it is malformed.
    static std::shared_ptr<Mesh> FromJson(const std::string& text, std::string* error);

    // Primitives, sized as the editor's: a 10 × 10 plane facing up, a unit cube, a sphere of diameter 1,
    // a capsule 2 tall and 1 wide along y, a unit quad in the xy plane facing -z.
    static std::shared_ptr<Mesh> Plane(int subdivisions = 10);
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int longitude = 24, int latitude = 16);
    static std::shared_ptr<Mesh> Capsule(int longitude = 24, int capRings = 8);
    static std::shared_ptr<Mesh> Quad();

    // Internal: the vertex array for the current device, uploading first when needed.
    uint32_t NativeVertexArray();

private:
    Bounds bounds_;
    bool dirty_ = true;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint32_t generation_ = 0;
    size_t uploadedVertexCapacity_ = 0, uploadedIndexCapacity_ = 0;
};

}  // namespace engine
