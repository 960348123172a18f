// The vertex layout and index pattern of CPU-built quads.
#include "src/render/quad_vertex.h"

#include <algorithm>

#include "src/render/gl.h"

namespace engine::quad_vertex {

// Describes CPU-built quads to GL: SetLayout() points the attributes at interleaved vertices, and
// EnsureIndices() keeps an index buffer long enough to draw them as triangles. Both act on the
// buffers bound at the time of the call, so the caller binds first.
void SetLayout(const Vec3& normal) {
    const GLsizei s = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glDisableVertexAttribArray(1);
    glVertexAttrib3f(1, normal.x, normal.y, normal.z);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

void EnsureIndices(std::vector<uint32_t>& indices, size_t& capacity, size_t quads, size_t minimum) {
    if (capacity >= quads) return;
    const size_t cap = std::max(minimum, quads);
    indices.resize(cap * 6);
    for (size_t q = 0; q < cap; ++q) {
        // Each quad has four vertices and six indices: quad 1 starts at vertex 4 and gets 4 5 6
        // and 4 6 7.
        const uint32_t b = uint32_t(q * 4);
        uint32_t* i = &indices[q * 6];
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    capacity = cap;
}

}  // namespace engine::quad_vertex
