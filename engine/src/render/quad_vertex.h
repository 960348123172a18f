// Internal: the vertex of quads built on the CPU each frame (sprites, the interface) and its layout,
// and the shared index pattern of such quads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::quad_vertex {

struct Vertex {
    float pos[3];
    float uv[2];
    uint8_t color[4];  // 0..255, read as 0..1
};
static_assert(sizeof(Vertex) == 24);

// Points the bound vertex array's attributes (position 0, texture coordinate 2, colour 3) at Vertex
// data in the bound array buffer; the normal (1), not stored, reads as `normal`.
void SetLayout(const Vec3& normal = Vec3(0, 0, -1));

// Makes sure the bound element buffer holds the indices of at least `quads` quads (two triangles over
// corners 0 1 2 3 each), growing it to at least `minimum` quads; indices and capacity are the caller's,
// kept between frames.
void EnsureIndices(std::vector<uint32_t>& indices, size_t& capacity, size_t quads, size_t minimum);

}  // namespace engine::quad_vertex
