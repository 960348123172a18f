// The fog level's gallery pictures: countryside lost in fog, silhouettes fading with distance.
#include <cmath>

#include "frames.h"
#include "gallery.h"
#include "motifs.h"

namespace artgen {

using namespace motifs;

namespace {
const Rgba kFog = Hex(0xDCE1D6), kField = Hex(0x7E9078), kDark = Hex(0x2A322C);

// A colour seen through fog: depth 0 is near, 1 lost in the fog.
Rgba Far(Rgba c, float depth) { return Mix(c, kFog, std::clamp(depth, 0.0f, 1.0f)); }

// The sky ends in pure fog at the horizon and the field starts there 85 per cent fogged, which
// hides the join. Mist is painted here too, so shapes added later lie in front of it and need Far
// for their own fading.
void Ground(Image& img, float horizon, uint64_t seed, Rgba sky = Hex(0xB4BEB2)) {
    float h = float(img.height());
    FillAll(img, Linear({0, 0}, {0, horizon}, {{0, sky}, {1, kFog}}));
    Fill(img, Rect(0, horizon, 144, h), Mottled(Linear({0, horizon}, {0, h}, {{0, Far(kField, 0.85f)}, {1, kField}}), seed, 20, 0.06f));
    // Mist bands drifting over the fields.
    Rng rng(seed);
    // The bands use a local generator, so their number can change without disturbing the painter's
    // sequence. Both ends taper and the edges are very soft, so no band shows a hard outline.
    for (int i = 0; i < 4; ++i) {
        float y = horizon + rng.Range(-10, 20);
        BrushStyle st{.width = rng.Range(8, 16), .taperStart = 0.3f, .taperEnd = 0.3f, .soft = 8, .seed = rng.Fork()};
        float x = rng.Range(-30, 80);
        Brush(img, {{x, y}, {x + rng.Range(60, 120), y + rng.Range(-4, 4)}}, st, kFog, 0.6f);
    }
}

void Cowpatches(Image& img, const Shape& cow, Rgba c, uint64_t seed) {
    Rng rng(seed);
    Bounds b = cow.bounds;
    for (int i = 0; i < 4; ++i) {
        // Patch centres stay between 20 and 55 per cent of the way down the cow's bounds, away
        // from the legs. The radius is 9 per cent of the width, so bounds 50 wide give 4.5.
        // Clipping to the cow cuts off what spills over the edge.
        V p(rng.Range(b.x0, b.x1), rng.Range(b.y0 + (b.y1 - b.y0) * 0.2f, b.y0 + (b.y1 - b.y0) * 0.55f));
        Fill(img, Intersect(cow, Wobble(Circle(p, (b.x1 - b.x0) * 0.09f), 1.5f, 5, rng.Fork())), c);
    }
}

void Poplars(Image& img, Rng& rng) {
    Ground(img, 58, rng.Fork());
    Fill(img, Polygon({{60, 58}, {84, 58}, {144, 104}, {0, 104}}), Far(Hex(0xB8B0A0), 0.3f));
    // Counting down paints the far trees first. At i = 6 they are 14 tall, 10 pixels either side
    // of x 72 and almost lost in fog; at i = 0 they are 84 tall, 70 pixels out and nearly clear.
    for (int i = 6; i >= 0; --i) {
        float t = float(i) / 6.0f, depth = 0.15f + 0.8f * t;
        float y = 58 + (1 - t) * 46, hgt = 14 + (1 - t) * 70;
        for (float side : {-1.0f, 1.0f}) {
            float x = 72 + side * (10 + (1 - t) * 60);
            BareTree(img, {x, y}, hgt, 1 + (1 - t) * 3.5f, Far(kDark, depth), rng.Fork());
        }
    }
}

void CowInFog(Image& img, Rng& rng) {
    Ground(img, 50, rng.Fork());
    Fill(img, Cow({30, 62}, 16), Far(kDark, 0.7f));
    Shape cow = Cow({78, 92}, 46, true);
    Fill(img, cow, Hex(0xF2F0EA));
    Cowpatches(img, cow, kDark, rng.Fork());
    // The outline follows the patches so that dark spots at the edge don't break it.
    Outline(img, cow, 1.3f, kDark);
    Fill(img, Circle({66, 62}, 1.6f), kDark);
    Fill(img, Rect(0, 96, 144, 104), kField, 0.5f);
}

void Hens(Image& img, Rng& rng) {
    Ground(img, 44, rng.Fork(), Hex(0xE4D6B8));
    // A red barn looming out of the warm morning fog.
    Fill(img, Polygon({{-4, 60}, {-4, 20}, {30, 4}, {64, 20}, {64, 60}}), Far(Hex(0x8A3A2A), 0.45f));
    Fill(img, Rect(18, 34, 42, 60), Far(Hex(0x4A1E18), 0.45f));
    for (int i = 0; i < 9; ++i) {
        // One random depth sets position, size and fog together: 0 gives y 100 and size 26, 0.8
        // gives y 60 and size 11.6. The hens are not sorted, so a far one may be painted over a
        // near one.
        float depth = rng.Range(0, 0.8f), y = 100 - depth * 50, s = 26 - depth * 18;
        V b(rng.Range(10, 134), y);
        bool left = rng.Chance(0.5f);
        Rgba c = Far(i % 3 == 0 ? Hex(0x8A5A3A) : Hex(0xF4F0E8), depth);
        Fill(img, Hen(b, s, left), c);
        Outline(img, Hen(b, s, left), 1.0f, Far(kDark, depth));
        // The comb's offset scales with the hen and flips with its direction. At size 20 facing
        // right it lies 4.8 right of the foot point and 18 above it, with radius 2. Its red is
        // fogged at 0.6 of the hen's depth so it stays visible.
        V comb = b + V((left ? -1.0f : 1.0f) * 0.24f * s, -0.9f * s);
        Fill(img, Circle(comb, 0.07f * s + 0.6f), Far(Hex(0xD8322E), depth * 0.6f));
    }
}

void Farmhouse(Image& img, Rng& rng) {
    Ground(img, 62, rng.Fork());
    Rgba wall = Far(Hex(0x8C8478), 0.35f), roof = Far(Hex(0x5A4A44), 0.35f);
    Fill(img, Rect(40, 40, 104, 70), wall);
    Fill(img, Polygon({{34, 42}, {72, 20}, {110, 42}}), roof);
    Fill(img, Rect(86, 22, 92, 34), roof);
    // The lit window skips Far and keeps its full colour, so it stands out from the fogged wall.
    // The glow over it fades to nothing 12 pixels out.
    Fill(img, Rect(54, 50, 62, 58), Hex(0xFFD46A));
    Fill(img, Circle({58, 54}, 12), Radial({58, 54}, 12, {{0, Hex(0xFFE08A, 0.5f)}, {1, Hex(0xFFE08A, 0)}}));
    Fill(img, Rect(76, 52, 86, 70), Far(kDark, 0.4f));
    BareTree(img, {20, 72}, 50, 3, Far(kDark, 0.45f), rng.Fork());
    // Posts drop 0.1 pixel for each pixel to the right. The rail drawn next falls 12 over the full
    // width, slightly less, and still stays within the height of the posts.
    for (float x = 4; x < 144; x += 14) Fill(img, Rect(x, 78 + x * 0.1f, x + 2.5f, 92 + x * 0.1f), Far(kDark, 0.2f));
    Fill(img, Polygon({{0, 82}, {144, 94}, {144, 96}, {0, 84}}), Far(kDark, 0.2f));
}

void BellTower(Image& img, Rng& rng) {
    Ground(img, 70, rng.Fork());
    Rgba c = Far(kDark, 0.55f);
    Fill(img, Rect(62, 18, 82, 74), c);
    Fill(img, Polygon({{60, 20}, {72, 2}, {84, 20}}), c);
    // The opening is painted in fog colour on top of the tower, not cut from it. The bell goes
    // over it at (72, 33), the same centre as the sound rings below.
    Fill(img, RoundRect({72, 32}, {5, 7}, 5), kFog);
    Fill(img, Circle({72, 33}, 3), Far(Hex(0xB08A3A), 0.3f));
    Fill(img, Rect(30, 50, 64, 74), Far(kDark, 0.6f));
    Fill(img, Polygon({{28, 52}, {46, 40}, {64, 52}}), Far(kDark, 0.6f));
    BareTree(img, {110, 84}, 60, 3, Far(kDark, 0.3f), rng.Fork());
    // Rings of sound spreading through the fog.
    for (int i = 1; i <= 3; ++i) Outline(img, Subtract(Circle({72, 33}, 10.0f * float(i)), Rect(0, 34, 144, 104)), 0.8f, Hex(0xFFFFFF), 0.5f);
}

void FencePath(Image& img, Rng& rng) {
    Ground(img, 46, rng.Fork(), Hex(0x8A98A8));
    Fill(img, Polygon({{66, 46}, {78, 46}, {120, 104}, {30, 104}}), Far(Hex(0xA89C88), 0.2f));
    for (int i = 0; i < 9; ++i) {
        float t = float(i) / 8.0f, depth = t * 0.9f;
        // The nearest post stands at (30, 104) and is 34 tall; the farthest is at (58, 48) and 4
        // tall. The x term adds up to 30 + 28t, the same as x2 further down, so rails meet the
        // next post exactly.
        float y = 104 - t * 56, x = 30 - t * 2 + t * 30, hgt = 30 * (1 - t) + 4;
        Fill(img, Rect(x - 2 * (1 - t) - 0.6f, y - hgt, x + 2 * (1 - t) + 0.6f, y), Far(kDark, depth));
        // The last post has no successor, so it gets no rails. The others are joined at 0.7 and
        // 0.35 of each post's own height, which makes the rails converge with distance.
        if (i < 8) {
            float t2 = float(i + 1) / 8.0f, y2 = 104 - t2 * 56, x2 = 30 + t2 * 28, h2 = 30 * (1 - t2) + 4;
            Fill(img, Capsule({x, y - hgt * 0.7f}, {x2, y2 - h2 * 0.7f}, 1.2f * (1 - t) + 0.4f), Far(kDark, depth));
            Fill(img, Capsule({x, y - hgt * 0.35f}, {x2, y2 - h2 * 0.35f}, 1.2f * (1 - t) + 0.4f), Far(kDark, depth));
        }
    }
    Fill(img, Hen({104, 92}, 14), Hex(0xF4F0E8));
    Outline(img, Hen({104, 92}, 14), 1, kDark);
}

void LoneTree(Image& img, Rng& rng) {
    Ground(img, 74, rng.Fork());
    Fill(img, Ellipse({72, 80}, {60, 8}), Far(kField, 0.3f));
    BareTree(img, {72, 80}, 92, 6, kDark, rng.Fork());
    for (int i = 0; i < 5; ++i) {
        V p(rng.Range(40, 104), rng.Range(24, 50));
        Fill(img, Ellipse(p, {3, 2}), kDark);
        Fill(img, Circle(p + V(2.5f, -1.5f), 1.4f), kDark);
    }
}

void Haystacks(Image& img, Rng& rng) {
    Ground(img, 52, rng.Fork());
    for (int row = 3; row >= 0; --row) {
        // Row 3 is painted first, with radius 5 at y 59; row 0 is last, with radius 14 at y 98.
        // The radius also sets the step along x, so it must stay positive: a row index of 5 would
        // give -1 and the inner loop would not end.
        float depth = float(row) * 0.25f, y = 98 - float(row) * 13, r = 14 - float(row) * 3;
        for (float x = 16 + float(row % 2) * 10; x < 144; x += r * 3.2f) {
            Shape bale = Ellipse({x, y - r * 0.8f}, {r * 1.1f, r * 0.85f});
            Fill(img, bale, Far(Hex(0xC8A868), depth));
            Outline(img, Ellipse({x + r * 0.45f, y - r * 0.8f}, {r * 0.45f, r * 0.7f}), 0.8f, Far(Hex(0x8A6A38), depth));
            // Depth + 0.3 reaches 1.05 in the farthest row; the clamp in Far turns that into plain
            // fog colour.
            Fill(img, Ellipse({x, y}, {r * 1.2f, r * 0.15f}), Far(kDark, depth + 0.3f), 0.5f);
        }
    }
}

void CrowsOnWire(Image& img, Rng& rng) {
    Ground(img, 80, rng.Fork());
    Rgba pole = Far(kDark, 0.2f);
    Fill(img, Rect(18, 16, 23, 86), pole);
    Fill(img, Rect(10, 22, 32, 25), pole);
    Fill(img, Rect(124, 36, 127, 84), Far(kDark, 0.6f));
    Fill(img, Rect(119, 40, 132, 42), Far(kDark, 0.6f));
    std::vector<V> wire = Bezier({12, 24}, {50, 44}, {90, 46}, {121, 41}, 20);
    // Both wires use fixed seeds, so their strokes take nothing from rng.
    Brush(img, wire, {.width = 1.0f, .taperStart = 0, .taperEnd = 0, .seed = 3}, pole);
    std::vector<V> wire2 = Bezier({30, 24}, {64, 40}, {100, 42}, {130, 41}, 20);
    Brush(img, wire2, {.width = 1.0f, .taperStart = 0, .taperEnd = 0, .seed = 4}, pole);
    for (int i = 0; i < 6; ++i) {
        // Crow i takes point 4 + 2i or the one after it, so no two share a point. The largest
        // index is 15, so the curve needs at least 16 points.
        V p = wire[size_t(4 + i * 2 + rng.Int(0, 1))];
        // The body is centred 4 above the wire with a half height of 4, so it rests on it. Head,
        // beak and tail are offsets from the same point, with the beak to the right.
        Fill(img, Ellipse(p + V(0, -4), {3, 4}, 0.2f), kDark);
        Fill(img, Circle(p + V(1.5f, -8.5f), 2), kDark);
        Fill(img, Polygon({p + V(3, -9), p + V(6, -8), p + V(3, -7.5f)}), kDark);
        Fill(img, Polygon({p + V(-2, -2), p + V(-4, 2), p + V(0, -1)}), kDark);
    }
    Fill(img, Cow({90, 94}, 14), Far(kDark, 0.5f));
}
}  // namespace

Image PaintFogPicture(int n, uint64_t seed) {
    using Painter = void (*)(Image&, Rng&);
    // n is 1-based, and the nine entries must match the remainder below. Reordering them changes
    // which picture a given number shows.
    static const Painter painters[] = {Poplars, CowInFog, Hens, Farmhouse, BellTower, FencePath, LoneTree, Haystacks, CrowsOnWire};
    return Framed(kGalleryWidth, kGalleryHeight, FrameStyle::Weathered, seed, [&](Image& img) {
        Rng rng(seed);
        painters[(n - 1) % 9](img, rng);
        Grain(img, rng.Fork(), 0.02f);
    });
}

}  // namespace artgen
