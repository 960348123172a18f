// Figures as shapes, and trees of strokes.
#include "motifs.h"

#include <cmath>

namespace artgen::motifs {

namespace {
// Built facing right about base; mirrored about the vertical through base when facing left.
Shape Facing(const Shape& s, V base, bool left) {
    // Shapes are functions from a point to a distance, so mirroring means asking the original
    // about the reflected point. Reflection keeps lengths, so the distances stay true.
    if (!left) return s;
    Bounds b = s.bounds;
    // Mirroring swaps the left and right bounds: with base.x 100, a box from 90 to 130 becomes 70
    // to 110. The original is captured by copy, so the result stands on its own.
    return {[=](V p) { return s(V(2 * base.x - p.x, p.y)); }, {2 * base.x - b.x1, b.y0, 2 * base.x - b.x0, b.y1}};
}
}  // namespace

Shape Cow(V b, float s, bool left) {
    // Here and in the figures below, b is the point on the ground, s the scale, and negative y is
    // up. At s 100 the cow's trunk is 100 wide and 40 high, centred 60 above b. Parts are laid out
    // facing right; Facing turns the finished union.
    std::vector<Shape> parts = {
        RoundRect(b + V(0, -0.6f * s), V(0.5f, 0.2f) * s, 0.16f * s),
        Ellipse(b + V(0.62f * s, -0.7f * s), V(0.15f, 0.11f) * s, 0.5f),
        Capsule(b + V(0.42f * s, -0.68f * s), b + V(0.58f * s, -0.74f * s), 0.11f * s),
        Capsule(b + V(0.58f * s, -0.84f * s), b + V(0.66f * s, -0.95f * s), 0.025f * s),
        Capsule(b + V(0.5f * s, -0.84f * s), b + V(0.44f * s, -0.93f * s), 0.025f * s),
        Capsule(b + V(-0.5f * s, -0.7f * s), b + V(-0.6f * s, -0.35f * s), 0.025f * s),
        Ellipse(b + V(-0.06f * s, -0.38f * s), V(0.09f, 0.05f) * s),
    };
    // Each leg starts inside the trunk, so the union shows no gap at the joint.
    for (float x : {-0.4f, -0.26f, 0.26f, 0.4f}) parts.push_back(Capsule(b + V(x * s, -0.5f * s), b + V(x * s, -0.02f * s), 0.05f * s, 0.04f * s));
    return Facing(Union(parts), b, left);
}

Shape Hen(V b, float s, bool left) {
    // Body and head are blended over 0.08 s, which fills the corner between them into a neck. The
    // tail, beak and legs join with a hard edge.
    std::vector<Shape> parts = {
        SmoothUnion(Ellipse(b + V(0, -0.45f * s), V(0.3f, 0.24f) * s, -0.15f), Circle(b + V(0.24f * s, -0.76f * s), 0.12f * s), 0.08f * s),
        Polygon({b + V(-0.2f * s, -0.5f * s), b + V(-0.46f * s, -0.9f * s), b + V(-0.36f * s, -0.55f * s), b + V(-0.2f * s, -0.35f * s)}),
        Polygon({b + V(0.34f * s, -0.8f * s), b + V(0.46f * s, -0.75f * s), b + V(0.34f * s, -0.71f * s)}),
        Capsule(b + V(-0.04f * s, -0.25f * s), b + V(-0.06f * s, 0), 0.025f * s),
        Capsule(b + V(0.08f * s, -0.25f * s), b + V(0.1f * s, 0), 0.025f * s),
    };
    return Facing(Union(parts), b, left);
}

Shape Camel(V b, float s, bool left) {
    // The circle is the hump: it reaches 0.86 s while the trunk's back is at 0.76 s.
    std::vector<Shape> parts = {
        Ellipse(b + V(0, -0.6f * s), V(0.42f, 0.16f) * s),
        Circle(b + V(-0.04f * s, -0.66f * s), 0.2f * s),
        Capsule(b + V(0.32f * s, -0.6f * s), b + V(0.5f * s, -0.9f * s), 0.08f * s, 0.055f * s),
        Ellipse(b + V(0.6f * s, -0.92f * s), V(0.12f, 0.055f) * s, 0.15f),
        Capsule(b + V(-0.42f * s, -0.6f * s), b + V(-0.5f * s, -0.42f * s), 0.02f * s),
    };
    for (float x : {-0.3f, -0.18f, 0.2f, 0.3f}) {
        V knee = b + V((x + 0.02f) * s, -0.25f * s);
        // Both halves of the leg share the knee point and its radius, so the outline has no step
        // there.
        parts.push_back(Capsule(b + V(x * s, -0.55f * s), knee, 0.045f * s, 0.035f * s));
        parts.push_back(Capsule(knee, b + V(x * s, 0), 0.035f * s, 0.03f * s));
    }
    Shape body = Union(parts);
    return Facing(body, b, left);
}

Shape Hound(V b, float s, bool left) {
    std::vector<Shape> parts = {
        Capsule(b + V(-0.36f * s, -0.56f * s), b + V(0.3f * s, -0.62f * s), 0.13f * s, 0.15f * s),
        Circle(b + V(-0.06f * s, -0.7f * s), 0.17f * s),
        Capsule(b + V(0.36f * s, -0.74f * s), b + V(0.8f * s, -0.68f * s), 0.11f * s, 0.035f * s),
        Polygon({b + V(0.34f * s, -0.8f * s), b + V(0.3f * s, -1.02f * s), b + V(0.46f * s, -0.84f * s)}),
        Capsule(b + V(-0.45f * s, -0.6f * s), b + V(-0.7f * s, -0.82f * s), 0.035f * s, 0.01f * s),
    };
    for (float x : {-0.34f, -0.22f, 0.2f, 0.32f}) {
        // The knee is set back and the foot forward of it, which gives the dog its bent legs.
        V knee = b + V((x - 0.06f) * s, -0.28f * s);
        parts.push_back(Capsule(b + V(x * s, -0.55f * s), knee, 0.05f * s, 0.03f * s));
        parts.push_back(Capsule(knee, b + V((x + 0.04f) * s, 0), 0.03f * s, 0.022f * s));
    }
    return Facing(Union(parts), b, left);
}

Shape Cactus(V b, float s) {
    // An arm is a level capsule and an upright one sharing an end point and radius, so the elbow
    // comes out rounded. The arms differ in height to avoid symmetry.
    return Union({Capsule(b + V(0, -0.02f * s), b + V(0, -0.9f * s), 0.1f * s),
                  Capsule(b + V(0, -0.4f * s), b + V(-0.28f * s, -0.4f * s), 0.07f * s),
                  Capsule(b + V(-0.28f * s, -0.4f * s), b + V(-0.28f * s, -0.7f * s), 0.07f * s),
                  Capsule(b + V(0, -0.52f * s), b + V(0.24f * s, -0.52f * s), 0.065f * s),
                  Capsule(b + V(0.24f * s, -0.52f * s), b + V(0.24f * s, -0.78f * s), 0.065f * s)});
}

Shape Tent(V b, float s) {
    Shape body = Polygon({b + V(-0.7f * s, 0), b + V(-0.1f * s, -s), b + V(0.1f * s, -s), b + V(0.7f * s, 0)});
    // The doorway reaches slightly below the tent's base so that the cut leaves no sliver along
    // the ground.
    return Subtract(body, Polygon({b + V(-0.18f * s, 0.01f), b + V(0, -0.45f * s), b + V(0.18f * s, 0.01f)}));
}

Shape Arch(V b, float w, float h) {
    Shape block = Rect(b.x - w / 2, b.y - h, b.x + w / 2, b.y);
    // The circle's radius is half the opening's width, so it meets the sides smoothly. At w and h
    // 100 the opening is 56 wide and 83 high at its crown.
    Shape hole = Union(Rect(b.x - w * 0.28f, b.y - h * 0.55f, b.x + w * 0.28f, b.y + 1), Circle(b + V(0, -h * 0.55f), w * 0.28f));
    // Bites off the upper right corner for a ruined look. It overshoots the block by 1 on the top
    // and right so that no thin edge is left.
    Shape broken = Polygon({b + V(w * 0.1f, -h - 1), b + V(w * 0.5f + 1, -h - 1), b + V(w * 0.5f + 1, -h * 0.7f), b + V(w * 0.3f, -h * 0.82f)});
    return Subtract(Subtract(block, hole), broken);
}

Shape Dunes(float w, float h, float crest, float amp, uint64_t seed, float waves) {
    float phase = CellNoise(seed, 1, 2) * 6.283f;
    auto f = [=](float x) {
        float u = x / w;
        // The second wave is 2.3 times as frequent as the first and half as high; as that is not a
        // whole number, the crests do not repeat in step.
        float y = crest + amp * std::sin(u * waves * 6.283f + phase) + amp * 0.5f * std::sin(u * waves * 2.3f * 6.283f + phase * 1.7f);
        return y + (ValueNoise(seed, u * 6, 0.5f) - 0.5f) * amp * 0.6f;
    };
    return {[=](V p) {
                // The vertical gap overstates the distance on a slope, so it is divided by the
                // slope's length factor: a gap of 10 on a slope of 1 counts as 7.07. Points under
                // the surface come out negative, which is inside.
                float y = f(p.x), slope = (f(p.x + 1) - f(p.x - 1)) / 2;
                return (y - p.y) / std::sqrt(1 + slope * slope);
            },
            {-2, crest - amp * 2.5f, w + 2, h + 2}};
}

namespace {
void Branch(Image& img, V p, float angle, float len, float width, int depth, Rng& rng, Rgba c, float grain) {
    // Angle 0 points straight up, and positive angles lean right.
    V d(std::sin(angle), -std::cos(angle));
    V end = p + d * len;
    V mid = (p + end) * 0.5f + V(-d.y, d.x) * rng.Range(-len, len) * 0.12f;
    // Final twigs taper almost from their start, while lower branches keep their width to meet the
    // next fork.
    BrushStyle st{.width = width, .taperStart = 0.0f, .taperEnd = depth == 0 ? 0.9f : 0.3f, .grain = grain, .jitter = 0.3f, .seed = rng.Fork()};
    Brush(img, Smooth({p, mid, end}, 5), st, c);
    // Recursion ends at depth 0, or earlier once a branch is thinner than 0.8 pixels.
    if (depth == 0 || width < 0.8f) return;
    int forks = rng.Int(2, 3);
    for (int i = 0; i < forks; ++i) {
        float a = angle + rng.Range(-0.75f, 0.75f);
        // The generator is shared through the whole recursion, so one extra draw anywhere changes
        // all branches after it.
        Branch(img, end, a, len * rng.Range(0.55f, 0.8f), width * 0.62f, depth - 1, rng, c, grain);
    }
}
}  // namespace

void BareTree(Image& img, V base, float height, float width, Rgba c, uint64_t seed, float grain) {
    Rng rng(seed);
    // Depth 4 gives up to five generations. With lengths shrinking by 0.55 to 0.8, a chain of
    // branches adds up to between 0.80 and 1.28 of height, so height is a guide and not a limit.
    Branch(img, base, rng.Range(-0.1f, 0.1f), height * 0.38f, width, 4, rng, c, grain);
}

void Palm(Image& img, V base, float h, Rgba trunk, Rgba fronds, Rgba line, uint64_t seed) {
    Rng rng(seed);
    float lean = rng.Range(-0.25f, 0.25f) * h;
    V top = base + V(lean, -h);
    // The first control point is straight above the base, so the trunk leaves the ground upright
    // and leans higher up.
    std::vector<V> t = Bezier(base, base + V(0, -h * 0.4f), top + V(-lean * 0.6f, h * 0.3f), top, 16);
    // The line colour goes down first and wider: at h 100 it is 9 wide and the trunk 6.5, which
    // leaves a rim of 1.25 on each side.
    BrushStyle outline{.width = h * 0.09f, .taperStart = 0, .taperEnd = 0.2f, .seed = rng.Fork()};
    Brush(img, t, outline, line);
    BrushStyle st{.width = h * 0.065f, .taperStart = 0, .taperEnd = 0.2f, .bristles = 0.3f, .seed = rng.Fork()};
    Brush(img, t, st, trunk);
    for (int i = 0; i < 7; ++i) {
        // The seven fronds fan from the upper left over the top and round to the lower left, with
        // a little jitter.
        float a = -2.6f + float(i) * 0.85f + rng.Range(-0.15f, 0.15f);
        V d(std::cos(a), std::sin(a));
        float len = h * rng.Range(0.38f, 0.5f);
        // The tip is pulled down by 0.35 of the length, so the frond droops.
        std::vector<V> f = Bezier(top, top + d * len * 0.5f + V(0, -len * 0.2f), top + d * len * 0.9f, top + d * len + V(0, len * 0.35f), 12);
        BrushStyle fo{.width = h * 0.1f, .taperStart = 0.05f, .taperEnd = 0.8f, .seed = rng.Fork()};
        // Outline and fill are painted frond by frond, so a later frond's rim stays visible where
        // it crosses an earlier one.
        Brush(img, f, fo, line);
        BrushStyle ff{.width = h * 0.075f, .taperStart = 0.05f, .taperEnd = 0.8f, .bristles = 0.5f, .seed = rng.Fork()};
        Brush(img, f, ff, fronds);
    }
}

}  // namespace artgen::motifs
