// A small software renderer for low-poly figures: flat-shaded triangles with a depth buffer, seen from a
// chosen bearing and a little above, drawn supersampled and filtered down into an image with alpha.
//
// Figures face +z at bearing 0 and stand on y = 0; the view looks along +z. A bearing of b degrees
// turns the figure by b about the vertical (90: it faces the picture's right), so a bearing of 0 shows
// its back and 180 its front, as the directional sprites count their angles.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "image.h"

namespace artgen::raster3d {

using V3 = glm::vec3;
using M4 = glm::mat4;

struct Tri {
    V3 a, b, c;
    Rgba colour;
};

struct Mesh {
    std::vector<Tri> tris;
    // Appends m moved by the transform.
    void Add(const Mesh& m, const M4& transform);
    void Add(const Mesh& m) { tris.insert(tris.end(), m.tris.begin(), m.tris.end()); }
};

// A box of half-size `half` about the origin.
Mesh Box(V3 half, Rgba colour);
// A prism along +y from 0 to height with `sides` faces, radius r0 at the bottom and r1 at the top.
Mesh Prism(int sides, float r0, float r1, float height, Rgba colour);
// A limb: a box from the origin down along −y of the given length, thickness w (x) and d (z).
Mesh Limb(float length, float w, float d, Rgba colour);

M4 Translate(V3 t);
// Rotations in degrees about the axes (right-handed, y up, z forward).
M4 RotX(float degrees);
M4 RotY(float degrees);
M4 RotZ(float degrees);

struct View {
    float bearing = 0;        // degrees, see above
    float pitch = 15;         // degrees the view looks down
    float pixelsPerUnit = 32;
    glm::vec2 origin{0, 0};   // where the figure's foot point lands, in pixels from the top-left
    V3 light{-0.45f, 0.75f, -0.5f};  // towards the light, in view space
    float ambient = 0.55f;
    int supersample = 3;
};

// The figure drawn into a width × height picture with transparent background.
Image Render(const Mesh& mesh, int width, int height, const View& view);

}  // namespace artgen::raster3d
