// Signed distance shapes and their combinators.
#include "shape.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace artgen {

// Builds regions out of closures that return a signed distance, each paired with a box. A
// combinator copies its operand shapes into its own closure, so asking the outermost shape about a
// point calls down through the nested ones. Boxes are worked out once, when a shape is built, and
// separately from the distance, so a change that moves an edge outwards must widen the box as
// well.
Bounds Join(const Bounds& a, const Bounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

namespace {
// A positive angle turns clockwise on screen, as y points down: {1, 0} by a quarter turn gives {0,
// 1}. Shapes pass -angle to bring the point into their own frame.
V Rotate(V p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
Bounds AroundPoint(V c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
}  // namespace

Shape Circle(V centre, float radius) {
    return {[=](V p) { return glm::length(p - centre) - radius; }, AroundPoint(centre, radius)};
}

Shape Ellipse(V centre, V radii, float angle) {
    // Keeps the divisions below finite when a radius is zero.
    radii = glm::max(radii, V(0.01f));
    return {[=](V p) {
                V q = Rotate(p - centre, -angle);
                // A close approximation of the ellipse's distance, exact on the axes.
                float k0 = glm::length(q / radii);
                float k1 = glm::length(q / (radii * radii));
                // At the centre the quotient would be 0/0; the nearest edge is the smaller radius
                // away.
                if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
                return k0 * (k0 - 1.0f) / k1;
            },
            AroundPoint(centre, std::max(radii.x, radii.y))};
}

Shape RoundRect(V centre, V half, float cornerRadius, float angle) {
    // A corner can't be rounder than the shorter half side: half {10, 4} with radius 6 gets 4.
    float r = std::min(cornerRadius, std::min(half.x, half.y));
    // Half the diagonal, so the box holds the rectangle at whatever angle.
    float reach = glm::length(half);
    return {[=](V p) {
                // Folds the four quadrants into one and measures from the inner rectangle, r
                // smaller on each side. With half {10, 4}, r 2 and a point 13 to the right, q is
                // {5, -2} and the distance 5 + 0 - 2 = 3.
                V q = glm::abs(Rotate(p - centre, -angle)) - half + V(r);
                return glm::length(glm::max(q, V(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            AroundPoint(centre, reach)};
}

Shape Rect(float x0, float y0, float x1, float y1) {
    return RoundRect({(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2});
}

Shape Polygon(std::vector<V> pts) {
    // Starts inside out, so the first point joined replaces it.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (V p : pts) b = Join(b, {p.x, p.y, p.x, p.y});
    // The box loop has to come before this move empties pts. At least one point is needed, as the
    // distance starts from pts[0].
    return {[pts = std::move(pts)](V p) {
                size_t n = pts.size();
                float d = glm::dot(p - pts[0], p - pts[0]);
                float s = 1;
                // j trails i and starts at the last point, which brings in the closing edge.
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    V e = pts[j] - pts[i], w = p - pts[i];
                    V q = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
                    d = std::min(d, glm::dot(q, q));
                    // An edge that crosses p's row flips the sign when p lies on one side of it;
                    // an odd number of flips means inside. Pairing >= with < counts a vertex on
                    // the row once.
                    bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            b};
}

Shape Capsule(V a, V b, float ra, float rb) {
    if (rb < 0) rb = ra;
    float rmax = std::max(ra, rb);
    return {[=](V p) {
                V ba = b - a, pa = p - a;
                // h is the place along the stroke, from 0 to 1, and also blends the radius: 4 to 2
                // gives 3 halfway. The floor covers a equal to b.
                float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
                return glm::length(pa - ba * h) - (ra + (rb - ra) * h);
            },
            Join(AroundPoint(a, rmax), AroundPoint(b, rmax))};
}

Shape HalfPlane(V a, V b, const Bounds& bounds) {
    // a and b must differ, or there is no direction to normalise.
    V dir = glm::normalize(b - a);
    V n{-dir.y, dir.x};  // y down: the right of a→b
    return {[=](V p) { return -glm::dot(p - a, n); }, bounds};
}

Shape Union(const Shape& a, const Shape& b) {
    return {[=](V p) { return std::min(a(p), b(p)); }, Join(a.bounds, b.bounds)};
}

Shape Union(const std::vector<Shape>& shapes) {
    // Starting from the first box keeps the origin out of the result. An empty list gives a
    // distance of 1e9 everywhere.
    Bounds bb = shapes.empty() ? Bounds{} : shapes[0].bounds;
    for (const Shape& s : shapes) bb = Join(bb, s.bounds);
    return {[shapes](V p) {
                float d = 1e9f;
                for (const Shape& s : shapes) d = std::min(d, s(p));
                return d;
            },
            bb};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
    return {[=](V p) {
                float da = a(p), db = b(p);
                // h is a's share: 1 where a is nearer by k or more, 0 where b is. The fillet is
                // deepest where they tie: k 8 and both distances 3 give 3 - 2 = 1. k must be above
                // zero.
                float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
                return db + (da - db) * h - k * h * (1 - h);
            },
            Join(a.bounds, b.bounds).Grown(k)};
}

Shape Subtract(const Shape& a, const Shape& cut) {
    return {[=](V p) { return std::max(a(p), -cut(p)); }, a.bounds};
}

Shape Intersect(const Shape& a, const Shape& b) {
    // Boxes that don't overlap give an inverted one, with x0 > x1 or y0 > y1.
    Bounds bb{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0), std::min(a.bounds.x1, b.bounds.x1),
              std::min(a.bounds.y1, b.bounds.y1)};
    return {[=](V p) { return std::max(a(p), b(p)); }, bb};
}

Shape Grow(const Shape& s, float d) {
    // Shrinking keeps the old box, which still holds the result.
    return {[=](V p) { return s(p) - d; }, s.bounds.Grown(std::max(d, 0.0f))};
}

Shape Edge(const Shape& s, float width) {
    return {[=](V p) { return std::abs(s(p)) - width / 2; }, s.bounds.Grown(width / 2)};
}

Shape Wobble(const Shape& s, float amplitude, float size, uint64_t seed) {
    return {[=](V p) {
                // A positive n pulls the edge in and a negative one pushes it out, hence the wider
                // box.
                float n = Fbm(seed, p.x / size, p.y / size, 2) * 2 - 1;
                return s(p) + n * amplitude;
            },
            s.bounds.Grown(amplitude)};
}

Shape Translate(const Shape& s, V offset) {
    return {[=](V p) { return s(p - offset); },
            {s.bounds.x0 + offset.x, s.bounds.y0 + offset.y, s.bounds.x1 + offset.x, s.bounds.y1 + offset.y}};
}

std::vector<V> Bezier(V p0, V p1, V p2, V p3, int n) {
    std::vector<V> out;
    out.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // n must be at least 1.
        float t = float(i) / float(n), u = 1 - t;
        out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
    return out;
}

std::vector<V> Smooth(const std::vector<V>& pts, int perSpan) {
    if (pts.size() < 3) return pts;
    std::vector<V> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The end spans repeat the end point in place of the missing neighbour.
        V p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
        // Each span leaves out its end, where the next begins; only the last point is added
        // afterwards. Three points at 6 per span give 13.
        for (int k = 0; k < perSpan; ++k) {
            float t = float(k) / float(perSpan), t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    out.push_back(pts.back());
    return out;
}

}  // namespace artgen
