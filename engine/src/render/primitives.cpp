// The generated primitives. Every triangle is wound clockwise seen from outside.
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {
namespace {

// Adds a triangle facing along `outward`, swapping two corners when the order given faces the other way.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    // The vertices must already be in the mesh. Only the sign of the dot product counts, so
    // outward need not have unit length.
    Vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Grows the three arrays together, so the returned index fits all of them.
uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return uint32_t(m.vertices.size() - 1);
}

// A grid of rings around y: ring r has `segments + 1` vertices (the seam repeats for the texture).
void AddRings(Mesh& m, const std::vector<std::pair<float, float>>& rings /* (y, radius) */,
              const std::vector<Vec3>& centres, int segments, float vStart, float vEnd) {
    // Indices are offset by the vertices already present, so rings can be appended to a mesh that
    // is not empty.
    const uint32_t base = uint32_t(m.vertices.size());
    const size_t count = rings.size();
    for (size_t r = 0; r < count; ++r) {
        // v follows the ring number, not the height. A single ring takes vStart, which avoids
        // dividing by zero.
        float v = count > 1 ? vStart + (vEnd - vStart) * float(r) / float(count - 1) : vStart;
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * float(s) / float(segments);
            Vec3 dir(std::sin(a), 0, std::cos(a));
            Vec3 p(dir.x * rings[r].second, rings[r].first, dir.z * rings[r].second);
            // The normal points away from the ring's own centre, which lets one call cover shapes
            // with several centres, such as the capsule's two caps.
            Vec3 n = p - centres[r];
            float l = glm::length(n);
            // A vertex lying on its centre has no direction, so it gets straight up or down.
            n = l > 1e-6f ? n / l : Vec3(0, rings[r].first > centres[r].y ? 1.0f : -1.0f, 0);
            AddVertex(m, p, n, Vec2(float(s) / float(segments), v));
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (size_t r = 0; r + 1 < count; ++r)
        for (int s = 0; s < segments; ++s) {
            // i00 and i01 are neighbours on ring r, i10 and i11 the same pair on the next ring.
            // With base 0, 4 segments, r = 1 and s = 2, a row has 5 vertices and the four are 7,
            // 8, 12 and 13.
            uint32_t i00 = base + uint32_t(r) * row + uint32_t(s), i01 = i00 + 1, i10 = i00 + row, i11 = i10 + 1;
            Vec3 out = m.normals[i00] + m.normals[i01] + m.normals[i10] + m.normals[i11];
            // Triangles with practically no area are left out. On a bottom ring of radius 0, i00
            // and i01 coincide, so the second triangle of each quad is dropped and the first
            // remains.
            if (glm::length(glm::cross(m.vertices[i10] - m.vertices[i00], m.vertices[i11] - m.vertices[i00])) > 1e-9f)
                AddTriangle(m, i00, i10, i11, out);
            if (glm::length(glm::cross(m.vertices[i11] - m.vertices[i00], m.vertices[i01] - m.vertices[i00])) > 1e-9f)
                AddTriangle(m, i00, i11, i01, out);
        }
}

}  // namespace

// Makes a 10 by 10 square around the origin at y = 0, facing up. A count of 10 gives 11 * 11 = 121
// vertices and 200 triangles; counts below 1 are raised to 1.
std::shared_ptr<Mesh> Mesh::Plane(int subdivisions) {
    auto m = std::make_shared<Mesh>();
    const int n = std::max(1, subdivisions);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float fx = float(x) / float(n), fz = float(z) / float(n);
            AddVertex(*m, Vec3(-5.0f + 10.0f * fx, 0, -5.0f + 10.0f * fz), Vec3(0, 1, 0), Vec2(fx, fz));
        }
    const uint32_t row = uint32_t(n + 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            uint32_t i = uint32_t(z) * row + uint32_t(x);
            AddTriangle(*m, i, i + 1, i + row + 1, Vec3(0, 1, 0));
            AddTriangle(*m, i, i + row + 1, i + row, Vec3(0, 1, 0));
        }
    m->Apply();
    return m;
}

// A unit square around the origin in the xy plane, facing -z.
std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    const Vec3 n(0, 0, -1);
    AddVertex(*m, {-0.5f, -0.5f, 0}, n, {0, 0});
    AddVertex(*m, {0.5f, -0.5f, 0}, n, {1, 0});
    AddVertex(*m, {0.5f, 0.5f, 0}, n, {1, 1});
    AddVertex(*m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddTriangle(*m, 0, 1, 2, n);
    AddTriangle(*m, 0, 2, 3, n);
    m->Apply();
    return m;
}

// Each face has four vertices of its own, 24 in all, because neighbouring faces need different
// normals and uv at a shared corner.
std::shared_ptr<Mesh> Mesh::Cube() {
    auto m = std::make_shared<Mesh>();
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : axes) {
        // Two directions across the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // u is never parallel to n, so v has unit length: n = (1, 0, 0) and u = (0, 1, 0) give v =
        // (0, 0, 1).
        Vec3 v = glm::cross(n, u);
        uint32_t b = uint32_t(m->vertices.size());
        // On that +x face, corner (1, -1) becomes (1, 1, -1) * 0.5 = (0.5, 0.5, -0.5) with uv (1,
        // 0).
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners)
            AddVertex(*m, (n + u * c.x + v * c.y) * 0.5f, n, Vec2(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f));
        AddTriangle(*m, b, b + 1, b + 2, n);
        AddTriangle(*m, b, b + 2, b + 3, n);
    }
    m->Apply();
    return m;
}

// Stacks latitude + 1 rings of a sphere with radius 0.5 from bottom to top. With latitude 2 they
// lie at y -0.5, 0 and 0.5 with radii 0, 0.5 and 0. Smaller counts are raised to 2 and 3, below
// which no solid shape results.
std::shared_ptr<Mesh> Mesh::Sphere(int longitude, int latitude) {
    auto m = std::make_shared<Mesh>();
    latitude = std::max(2, latitude);
    longitude = std::max(3, longitude);
    std::vector<std::pair<float, float>> rings;
    std::vector<Vec3> centres;
    for (int r = 0; r <= latitude; ++r) {
        float phi = kPi * float(r) / float(latitude);  // 0 at the bottom pole
        rings.push_back({-0.5f * std::cos(phi), 0.5f * std::sin(phi)});
        centres.push_back(Vec3(0));
    }
    AddRings(*m, rings, centres, longitude, 0, 1);
    m->Apply();
    return m;
}

// Builds both caps as one stack of 2 * capRings + 2 rings. The cylinder needs no rings of its own:
// it is the band between the last ring of the lower cap and the first of the upper one, both of
// radius 0.5.
std::shared_ptr<Mesh> Mesh::Capsule(int longitude, int capRings) {
    auto m = std::make_shared<Mesh>();
    capRings = std::max(2, capRings);
    longitude = std::max(3, longitude);
    const float radius = 0.5f, half = 0.5f;  // cylinder from y -0.5 to 0.5, caps to ±1
    std::vector<std::pair<float, float>> rings;
    std::vector<Vec3> centres;
    for (int r = 0; r <= capRings; ++r) {
        float phi = 0.5f * kPi * float(r) / float(capRings);
        // Runs from the tip at y = -1 with radius 0 up to y = -0.5 with radius 0.5.
        rings.push_back({-half - radius * std::cos(phi), radius * std::sin(phi)});
        centres.push_back(Vec3(0, -half, 0));
    }
    for (int r = 0; r <= capRings; ++r) {
        float phi = 0.5f * kPi * float(r) / float(capRings);
        // Sine and cosine change places here, so this cap starts at full radius at y = 0.5 and
        // closes at y = 1.
        rings.push_back({half + radius * std::sin(phi), radius * std::cos(phi)});
        centres.push_back(Vec3(0, half, 0));
    }
    AddRings(*m, rings, centres, longitude, 0, 1);
    m->Apply();
    return m;
}

}  // namespace engine
