// Shapes as signed distance functions in pixel coordinates (negative inside, y down).
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace artgen {

using V = glm::vec2;

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Bounds Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};
Bounds Join(const Bounds& a, const Bounds& b);

// A region: its signed distance in pixels and a box that holds it (grow the box when a combinator can
// move the edge outwards).
struct Shape {
    std::function<float(V)> sdf;
    Bounds bounds;
    float operator()(V p) const { return sdf(p); }
};

Shape Circle(V centre, float radius);
Shape Ellipse(V centre, V radii, float angle = 0);
// A rectangle of half-size `half` about its centre, with rounded corners, turned by angle (radians).
Shape RoundRect(V centre, V half, float cornerRadius = 0, float angle = 0);
Shape Rect(float x0, float y0, float x1, float y1);
Shape Polygon(std::vector<V> points);
// A stroke of round ends from a to b, radius ra at a and rb at b.
Shape Capsule(V a, V b, float ra, float rb = -1);
// Everything below the line through a and b (on the right of a→b, y down).
Shape HalfPlane(V a, V b, const Bounds& bounds);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
// Union with a fillet of size k where the shapes meet (blobby joins).
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape Subtract(const Shape& a, const Shape& cut);
Shape Intersect(const Shape& a, const Shape& b);
// The shape grown (d > 0) or shrunk (d < 0) by d pixels.
Shape Grow(const Shape& s, float d);
// A ring of the given width along the shape's edge.
Shape Edge(const Shape& s, float width);
// Hand-drawn edges: the distance moved by noise of the given amplitude (pixels) and feature size.
Shape Wobble(const Shape& s, float amplitude, float size, uint64_t seed);
Shape Translate(const Shape& s, V offset);

// A cubic Bézier curve as a polyline of n + 1 points.
std::vector<V> Bezier(V p0, V p1, V p2, V p3, int n = 24);
// A smooth curve through the points (Catmull-Rom), `perSpan` points per span.
std::vector<V> Smooth(const std::vector<V>& points, int perSpan = 8);

}  // namespace artgen
