// The low-poly renderer. Every step is plain float arithmetic in a fixed order, so a figure renders to
// the same pixels on every machine.
#include "raster3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace artgen::raster3d {

namespace {
constexpr float kPi = 3.14159265358979f;
float Rad(float d) { return d * kPi / 180.0f; }

// The corners must follow each other round the edge, as the face is split along the diagonal from
// a to c. Which way round they go does not matter to Render, which lights both sides.
void Quad(Mesh& m, V3 a, V3 b, V3 c, V3 d, Rgba col) {
    m.tris.push_back({a, b, c, col});
    m.tris.push_back({a, c, d, col});
}
}  // namespace

void Mesh::Add(const Mesh& m, const M4& t) {
    // The fourth component of 1 makes the transform's translation apply to the points.
    for (const Tri& tr : m.tris)
        tris.push_back({V3(t * glm::vec4(tr.a, 1)), V3(t * glm::vec4(tr.b, 1)), V3(t * glm::vec4(tr.c, 1)), tr.colour});
}

Mesh Box(V3 h, Rgba c) {
    Mesh m;
    // Corners 0 to 3 go round the -z face and 4 to 7 repeat them at +z, so p[i] and p[i + 4] share
    // x and y.
    const V3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    Quad(m, p[0], p[1], p[2], p[3], c);  // back (−z)
    Quad(m, p[5], p[4], p[7], p[6], c);  // front (+z)
    Quad(m, p[4], p[0], p[3], p[7], c);  // left
    Quad(m, p[1], p[5], p[6], p[2], c);  // right
    Quad(m, p[3], p[2], p[6], p[7], c);  // top
    Quad(m, p[4], p[5], p[1], p[0], c);  // bottom
    return m;
}

// Each side adds one quad and a slice of both end caps, so the prism is closed. A radius of 0
// gives a point; the triangles that collapse there have no area and Render skips them.
Mesh Prism(int sides, float r0, float r1, float height, Rgba c) {
    Mesh m;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * float(i) / float(sides), a1 = 2 * kPi * float(i + 1) / float(sides);
        const V3 b0(std::cos(a0) * r0, 0, std::sin(a0) * r0), b1(std::cos(a1) * r0, 0, std::sin(a1) * r0);
        const V3 t0(std::cos(a0) * r1, height, std::sin(a0) * r1), t1(std::cos(a1) * r1, height, std::sin(a1) * r1);
        Quad(m, b0, b1, t1, t0, c);
        m.tris.push_back({V3(0, height, 0), t0, t1, c});
        m.tris.push_back({V3(0, 0, 0), b1, b0, c});
    }
    return m;
}

Mesh Limb(float length, float w, float d, Rgba c) {
    Mesh m;
    // Moving the box down by half its length puts its top at the origin, so a rotation applied to
    // the limb swings it about that end like a joint.
    m.Add(Box({w / 2, length / 2, d / 2}, c), Translate({0, -length / 2, 0}));
    return m;
}

M4 Translate(V3 t) {
    M4 m(1.0f);
    // Matrices are indexed by column first, so m[3] is the translation column, and in the
    // rotations m[1][2] is what y adds to z.
    m[3] = glm::vec4(t, 1);
    return m;
}

// A positive angle turns +y towards +z, so a limb hanging down swings towards -z, the back of a
// figure that faces +z.
M4 RotX(float d) {
    const float c = std::cos(Rad(d)), s = std::sin(Rad(d));
    M4 m(1.0f);
    m[1][1] = c, m[1][2] = s, m[2][1] = -s, m[2][2] = c;
    return m;
}

M4 RotY(float d) {
    // Positive turns +z towards +x (a turn to the right seen from above).
    const float c = std::cos(Rad(d)), s = std::sin(Rad(d));
    M4 m(1.0f);
    m[0][0] = c, m[0][2] = -s, m[2][0] = s, m[2][2] = c;
    return m;
}

M4 RotZ(float d) {
    const float c = std::cos(Rad(d)), s = std::sin(Rad(d));
    M4 m(1.0f);
    m[0][0] = c, m[0][1] = s, m[1][0] = -s, m[1][1] = c;
    return m;
}

Image Render(const Mesh& mesh, int width, int height, const View& v) {
    const int ss = std::max(1, v.supersample);
    const int W = width * ss, H = height * ss;
    std::vector<float> depth(size_t(W) * size_t(H), std::numeric_limits<float>::infinity());
    Image big(W, H);
    const M4 turn = RotY(v.bearing);
    const float cp = std::cos(Rad(v.pitch)), sp = std::sin(Rad(v.pitch));
    const V3 light = glm::normalize(v.light);
    const float k = v.pixelsPerUnit * float(ss);
    // View space: x right, y up on the picture, z away from the viewer.
    auto toView = [&](V3 p) {
        const V3 q = V3(turn * glm::vec4(p, 1));
        // Tilts the scene by the pitch. At 30 degrees a point one unit up lands 0.87 up and 0.5
        // nearer the viewer, while a point one unit farther back on the ground lands 0.5 higher on
        // the picture.
        return V3(q.x, q.y * cp + q.z * sp, -q.y * sp + q.z * cp);
    };
    for (const Tri& t : mesh.tris) {
        const V3 a = toView(t.a), b = toView(t.b), c = toView(t.c);
        V3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A triangle without area has no normal, and dividing by its length would spoil the
        // shading.
        if (len <= 1e-9f) continue;
        n /= len;
        // Two-sided: the face's light comes from whichever side looks at the viewer.
        if (n.z > 0) n = -n;
        // Faces turned away from the light keep the ambient level and a face square to it reaches
        // 1. With ambient 0.55 and a cosine of 0.5 the shade is 0.775.
        const float shade = v.ambient + (1 - v.ambient) * std::max(0.0f, glm::dot(n, light));
        const Rgba col = Shade(t.colour, shade);
        // To pixels (y down).
        auto px = [&](V3 p) { return glm::vec3(v.origin.x * float(ss) + p.x * k, v.origin.y * float(ss) - p.y * k, p.z); };
        const glm::vec3 A = px(a), B = px(b), C = px(c);
        const float area = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
        // A face seen edge-on covers no area on the picture and would make the weights below
        // divide by almost zero.
        if (std::fabs(area) < 1e-9f) continue;
        // Clamping to the picture keeps the depth and pixel indices in range, and a triangle
        // wholly outside leaves an empty loop.
        const int x0 = std::max(0, int(std::floor(std::min({A.x, B.x, C.x})))), x1 = std::min(W - 1, int(std::ceil(std::max({A.x, B.x, C.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({A.y, B.y, C.y})))), y1 = std::min(H - 1, int(std::ceil(std::max({A.y, B.y, C.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                // Dividing by the signed area makes all three weights positive inside the triangle
                // whichever way its corners run.
                const float w0 = ((B.x - fx) * (C.y - fy) - (B.y - fy) * (C.x - fx)) / area;
                const float w1 = ((C.x - fx) * (A.y - fy) - (C.y - fy) * (A.x - fx)) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                // The projection has no perspective, so depth can be blended linearly across the
                // triangle.
                const float z = w0 * A.z + w1 * B.z + w2 * C.z;
                float& d = depth[size_t(y) * size_t(W) + size_t(x)];
                // At equal depth the triangle drawn first stays, so mesh order decides between
                // faces in the same plane.
                if (z >= d) continue;
                d = z;
                big.at(x, y) = col;
            }
    }
    return ss == 1 ? big : Resize(big, width, height);
}

}  // namespace artgen::raster3d
