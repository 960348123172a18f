// Meshes: bounds, upload to vertex arrays, JSON mesh files and the built-in primitives.
#include "engine/render/mesh.h"

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"

namespace engine {




// Keeps mesh data in plain arrays and copies it to GL buffers when a vertex array is asked for.
// Apply and RecalculateNormals only mark the mesh dirty; NativeVertexArray creates the GL objects
// for the current device and uploads if needed. Code that edits the arrays must call Apply
// afterwards, or the bounds and an existing upload stay as they were. FromJson checks a file's
// lists and ends in Apply, while Load tries the built-in names before the assets. The destructor
// passes the generation along so that names from an older device are not deleted on a newer one.
Mesh::~Mesh() {
    gpu::DeleteVertexArray(vao_, generation_);
    gpu::DeleteBuffer(vbo_, generation_);
    gpu::DeleteBuffer(ibo_, generation_);
}

void Mesh::Apply() {
    if (vertices.empty()) {
        bounds_ = {};
    } else {
        // Starting from the first vertex rather than zero keeps the origin out of the box unless
        // the mesh reaches it.
        Vec3 lo = vertices[0], hi = vertices[0];
        for (const Vec3& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    dirty_ = true;
}

// Without sub-meshes the whole index list counts as one. An index past the end gives the last:
// with two sub-meshes, subMesh(5) returns the second. The empty test must come first, as size() -
// 1 would wrap around.
Mesh::SubMesh Mesh::subMesh(size_t i) const {
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    return subMeshes[std::min(i, subMeshes.size() - 1)];
}

// Sums the face normals at each vertex and then normalises. The cross product's length is twice
// the triangle's area, so large triangles weigh more.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle that points outside the vertex list is skipped and adds nothing.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n, normals[b] += n, normals[c] += n;
    }
    for (Vec3& n : normals) {
        float l = glm::length(n);
        // A vertex with no triangle, or whose normals cancel to zero, gets straight up instead of
        // a division by zero.
        n = l > 0 ? n / l : Vec3(0, 1, 0);
    }
    dirty_ = true;
}

namespace {
// One interleaved vertex as the GPU reads it: position at byte 0, normal at 12, uv at 24, colour
// at 32. The attribute pointers below take their offsets from this struct.
struct PackedVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
// 12 + 12 + 8 + 4 bytes; the check fails if padding or a new member changes the layout.
static_assert(sizeof(PackedVertex) == 36);
}  // namespace

// Returns 0 without a device. The result is not necessarily bound on return, since an up-to-date
// mesh skips both blocks, so the caller has to bind it.
uint32_t Mesh::NativeVertexArray() {
    if (!gpu::HasDevice()) return 0;
    // Also true after the device was replaced: the old names are overwritten without deletion,
    // because they mean nothing to the new device.
    if (!vao_ || generation_ != gpu::Generation()) {
        generation_ = gpu::Generation();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        gpu::BindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array records this binding, so it must already be bound here. The vertex
        // buffer is recorded by each glVertexAttribPointer call instead.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
        uploadedVertexCapacity_ = uploadedIndexCapacity_ = 0;
        // The new buffers are empty, so the upload below has to run even if the arrays did not
        // change.
        dirty_ = true;
    }
    if (dirty_) {
        std::vector<PackedVertex> packed(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            PackedVertex& p = packed[i];
            std::memcpy(p.pos, &vertices[i], sizeof p.pos);
            // Arrays shorter than vertices are filled up per vertex: normal (0, 0, -1), uv 0 and
            // white.
            Vec3 n = i < normals.size() ? normals[i] : Vec3(0, 0, -1);
            std::memcpy(p.normal, &n, sizeof p.normal);
            Vec2 t = i < uv.size() ? uv[i] : Vec2(0);
            std::memcpy(p.uv, &t, sizeof p.uv);
            Color c = i < colors.size() ? colors[i] : Color::White();
            // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
            // 255.
            auto q = [](float v) { return uint8_t(math::Clamp01(v) * 255.0f + 0.5f); };
            p.color[0] = q(c.r), p.color[1] = q(c.g), p.color[2] = q(c.b), p.color[3] = q(c.a);
        }
        // Brings back this mesh's index buffer as well; without it the index upload would land in
        // whatever vertex array is bound.
        gpu::BindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
        dirty_ = false;
    }
    return vao_;
}

// --- files ---

std::shared_ptr<Mesh> Mesh::FromJson(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Mesh> {
        if (error) *error = why;
        return nullptr;
    };
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    // A missing key succeeds and leaves out empty; a list whose length is not a multiple of per
    // fails.
    auto floats = [&](const char* key, size_t per, std::vector<float>& out) -> bool {
        if (!j.contains(key)) return true;
        const Json& a = j[key];
        if (!a.is_array() || a.size() % per != 0) return false;
        for (const Json& v : a) {
            if (!v.is_number()) return false;
            out.push_back(v.get<float>());
        }
        return true;
    };
    std::vector<float> pos, nrm, uvs, col;
    if (!floats("vertices", 3, pos)) return fail("\"vertices\" must be a list of x, y, z numbers");
    if (!floats("normals", 3, nrm)) return fail("\"normals\" must be a list of x, y, z numbers");
    if (!floats("uv", 2, uvs)) return fail("\"uv\" must be a list of u, v numbers");
    if (!floats("colors", 4, col)) return fail("\"colors\" must be a list of r, g, b, a numbers");
    const size_t n = pos.size() / 3;
    if ((!nrm.empty() && nrm.size() / 3 != n) || (!uvs.empty() && uvs.size() / 2 != n) || (!col.empty() && col.size() / 4 != n))
        return fail("normals, uv and colors must have one entry per vertex");
    auto mesh = std::make_shared<Mesh>();
    for (size_t i = 0; i < n; ++i) mesh->vertices.emplace_back(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]);
    for (size_t i = 0; i < nrm.size() / 3; ++i) mesh->normals.emplace_back(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]);
    for (size_t i = 0; i < uvs.size() / 2; ++i) mesh->uv.emplace_back(uvs[i * 2], uvs[i * 2 + 1]);
    for (size_t i = 0; i < col.size() / 4; ++i) mesh->colors.emplace_back(col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]);
    if (j.contains("indices")) {
        const Json& a = j["indices"];
        if (!a.is_array() || a.size() % 3 != 0) return fail("\"indices\" must be a list of triangles");
        for (const Json& v : a) {
            // The sign is tested before the cast to size_t, which would turn -1 into a huge
            // number.
            if (!v.is_number_integer() || v.get<long long>() < 0 || size_t(v.get<long long>()) >= n)
                return fail("an index lies outside the vertex list");
            mesh->indices.push_back(v.get<uint32_t>());
        }
    }
    if (j.contains("subMeshes")) {
        const Json& a = j["subMeshes"];
        if (!a.is_array()) return fail("\"subMeshes\" must be a list of [start, count]");
        for (const Json& s : a) {
            if (!s.is_array() || s.size() != 2 || !s[0].is_number_unsigned() || !s[1].is_number_unsigned())
                return fail("\"subMeshes\" must be a list of [start, count]");
            SubMesh sm{s[0].get<uint32_t>(), s[1].get<uint32_t>()};
            // Checked against the indices read above, so this section must come after them.
            // Widening start to size_t keeps the sum from wrapping at 32 bits where size_t is 64
            // bits.
            if (size_t(sm.start) + sm.count > mesh->indices.size() || sm.count % 3 != 0)
                return fail("a sub-mesh lies outside the index list");
            mesh->subMeshes.push_back(sm);
        }
    }
    // Normals are computed only when the file gives none and has triangles to derive them from.
    if (mesh->normals.empty() && !mesh->indices.empty()) mesh->RecalculateNormals();
    mesh->Apply();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Load(const std::string& relativePath) {
    static const std::pair<const char*, std::shared_ptr<Mesh> (*)()> builtins[] = {
        {"builtin/Plane", [] { return Plane(); }},     {"builtin/Cube", [] { return Cube(); }},
        {"builtin/Sphere", [] { return Sphere(); }},   {"builtin/Capsule", [] { return Capsule(); }},
        {"builtin/Quad", [] { return Quad(); }},
    };
    // Built-in names win over an asset with the same path, and each call generates a new mesh.
    for (auto& [name, make] : builtins)
        if (relativePath == name) return make();
    std::string text;
    if (!assets::ReadText(relativePath, text)) {
        LogError(Str("Mesh \"", relativePath, "\" not found"));
        return nullptr;
    }
    std::string error;
    auto m = FromJson(text, &error);
    if (!m) LogError(Str("Mesh \"", relativePath, "\" cannot be read: ", error));
    return m;
}

}  // namespace engine
