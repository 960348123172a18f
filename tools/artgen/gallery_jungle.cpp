// The jungle level's gallery pictures: layered saturated greens and psychedelic glowing clumps.
#include <cmath>

#include "frames.h"
#include "gallery.h"
#include "motifs.h"

namespace artgen {

namespace {
const Rgba kDeep = Hex(0x0C3A24), kJungleLine = Hex(0x06200F);
// Ordered from dark to light, because Foliage uses its layer number as the index. Its four layers
// need exactly these four entries.
const Rgba kGreens[] = {Hex(0x0F5A2E), Hex(0x1E8A3A), Hex(0x3DBE3A), Hex(0x8AE04A)};

void Depths(Image& img, uint64_t seed) {
    // The gradient runs from the top to y = 104, lighter green above and the deep green below,
    // with mottling to break up the smooth bands.
    FillAll(img, Mottled(Linear({0, 0}, {0, 104}, {{0, Hex(0x2A8A5A)}, {1, kDeep}}), seed, 20, 0.06f));
}

// A pointed leaf from its stem outwards, with a midrib.
void JungleLeaf(Image& img, V stem, float angle, float len, Rgba c) {
    // d points along the leaf and n is d turned by a quarter turn, so the shape can be built at
    // any angle without rotating it afterwards.
    V d(std::cos(angle), std::sin(angle)), n(-d.y, d.x);
    V tip = stem + d * len;
    // The blade is the lens where two circles overlap, their centres set 0.55 len to either side
    // of the middle. Its half-width is 0.78 - 0.55 = 0.23 len and its half-length about 0.55 len,
    // so a leaf with len 20 is about 9 wide and 22 long, a little past stem and tip.
    Shape leaf = Intersect(Circle(stem + d * (len * 0.5f) + n * (len * 0.55f), len * 0.78f), Circle(stem + d * (len * 0.5f) - n * (len * 0.55f), len * 0.78f));
    FillOutlined(img, leaf, Linear(stem, tip, {{0, Shade(c, 0.8f)}, {1, Shade(c, 1.15f)}}), kJungleLine, 1.0f);
    // The midrib stops a tenth of the length before the tip, so the point of the leaf stays free.
    Fill(img, Capsule(stem, tip - d * (len * 0.1f), 0.6f), kJungleLine, 0.7f);
}

// Layers of leaves, far ones darker.
void Foliage(Image& img, Rng& rng, int count, float yMin, float yMax) {
    // count is per layer, so a count of 9 paints 36 leaves. Each later layer is lighter, sits 8
    // lower and has leaves 4 longer, and covers the one before, which gives the depth.
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < count; ++i) {
            // Stems may start 10 beyond either side, so that leaves also reach in from the edges
            // instead of thinning out there.
            V stem(rng.Range(-10, 154), rng.Range(yMin, yMax) + float(layer) * 8);
            // With y growing downwards, negative angles point up: the range runs from almost
            // straight left, over the top, to slightly below the right.
            JungleLeaf(img, stem, rng.Range(-3.0f, 0.2f), rng.Range(14, 26) + float(layer) * 4, kGreens[layer]);
        }
}

void Glow(Image& img, V c, float r, Rgba colour) {
    // The alpha reaches 0 at the rim, so the circle shows no edge. Overlapping glows build up,
    // since each is blended over what is already there.
    Fill(img, Circle(c, r), Radial(c, r, {{0, WithAlpha(colour, 0.9f)}, {0.3f, WithAlpha(colour, 0.5f)}, {1, WithAlpha(colour, 0)}}));
}

void Monstera(Image& img, Rng& rng) {
    Depths(img, rng.Fork());
    Foliage(img, rng, 9, 10, 80);
    for (int i = 0; i < 3; ++i) {
        // The i % 2 term drops the middle leaf by 10: the centres are (30, 60), (74, 70) and (118,
        // 60).
        V c(30 + float(i) * 44, 60 + float(i % 2) * 10);
        // The two capsules cut clefts that run out through the edge, and the circle cuts a hole.
        // Because they are subtracted from the shape, the outline follows them too.
        Shape leaf = Subtract(Ellipse(c, {24, 18}, 0.3f), Union({Capsule(c + V(-6, 0), c + V(-24, -10), 3), Capsule(c + V(4, 4), c + V(20, 18), 3), Circle(c + V(8, -8), 3)}));
        FillOutlined(img, leaf, kGreens[3], kJungleLine, 1.2f);
    }
}

void Toucan(Image& img, Rng& rng) {
    Depths(img, rng.Fork());
    Foliage(img, rng, 6, 0, 60);
    // The branch is painted before the bird, so the body and the tail, which is drawn last, lie in
    // front of it.
    Brush(img, {{0, 74}, {70, 70}, {144, 78}}, {.width = 6, .taperStart = 0, .taperEnd = 0, .bristles = 0.3f, .seed = rng.Fork()}, Hex(0x5A3A1A));
    // Body and head are one shape, so no outline is drawn where they join.
    Shape body = Union(Ellipse({64, 52}, {12, 18}, 0.3f), Circle({68, 34}, 9));
    FillOutlined(img, body, Hex(0x101418), kJungleLine, 1);
    Fill(img, Ellipse({70, 42}, {6, 7}), Hex(0xFFE04A));
    Shape beak = Union(Ellipse({86, 34}, {16, 6}, 0.15f), Circle({76, 33}, 5));
    // The gradient is set in picture coordinates, from x = 72 to 102, which is about the extent of
    // the beak. Moving the beak means moving these numbers as well.
    FillOutlined(img, beak, Linear({72, 0}, {102, 0}, {{0, Hex(0x6AD84A)}, {0.5f, Hex(0xFFA020)}, {1, Hex(0xE83A2A)}}), kJungleLine, 1);
    Fill(img, Circle({70, 32}, 2.5f), Hex(0x4AC8F0));
    Fill(img, Circle({70, 32}, 1.2f), Hex(0x000000));
    Fill(img, Polygon({{56, 66}, {62, 84}, {66, 66}}), Hex(0x101418));
}

void Clump(Image& img, Rng& rng) {
    Depths(img, rng.Fork());
    Foliage(img, rng, 5, 60, 96);
    Rgba palette[] = {Hex(0xFF3AD8), Hex(0x3AF0FF), Hex(0xFFF03A), Hex(0x8A4AFF)};
    for (int i = 0; i < 60; ++i) {
        // The square root spreads the dots evenly over the area. Without it they would crowd the
        // centre: a quarter of them should fall within half the radius, and Unit() = 0.25 does
        // give r = 17 of 34.
        float a = rng.Range(0, 6.283f), r = std::sqrt(rng.Unit()) * 34;
        V p = V(72, 46) + V(std::cos(a) * r * 1.3f, std::sin(a) * r);
        // The palette is taken in turn, so each of the four colours gets 15 of the 60 glows.
        Glow(img, p, rng.Range(4, 10), palette[i % 4]);
        Fill(img, Circle(p, rng.Range(0.8f, 2)), Hex(0xFFFFFF));
    }
}

void Waterfall(Image& img, Rng& rng) {
    Depths(img, rng.Fork());
    Fill(img, Polygon({{0, 0}, {50, 0}, {56, 104}, {0, 104}}), Hex(0x3A4A3A));
    Fill(img, Polygon({{100, 0}, {144, 0}, {144, 104}, {92, 104}}), Hex(0x2E3E30));
    for (int i = 0; i < 14; ++i) {
        // The streaks start 3 apart, from x = 54 to 93, and are 2 to 4 wide, so some run together
        // and others leave a gap.
        float x = 54 + float(i) * 3;
        // Each streak begins above the top edge and ends at y = 80, inside the pool painted next,
        // so neither end shows.
        Brush(img, {{x, -2}, {x + rng.Range(-1, 1), 80}}, {.width = rng.Range(2, 4), .taperStart = 0, .taperEnd = 0, .bristles = 0.6f, .dry = 0.2f, .seed = rng.Fork()}, Mix(Hex(0xE8FFFF), Hex(0x6AD8E8), rng.Unit()));
    }
    Fill(img, Ellipse({74, 88}, {40, 10}), Hex(0x2AA8C8));
    for (int i = 0; i < 14; ++i) Fill(img, Circle({rng.Range(48, 100), rng.Range(78, 92)}, rng.Range(2, 5)), Hex(0xFFFFFF), 0.7f);
    Foliage(img, rng, 3, 70, 90);
}

void GiantFlower(Image& img, Rng& rng) {
    Depths(img, rng.Fork());
    Foliage(img, rng, 6, 50, 90);
    V c(72, 50);
    for (int i = 0; i < 5; ++i) {
        // Five petals sit a fifth of a turn apart. Subtracting 1.57, a quarter turn, makes the
        // first point straight up.
        float a = float(i) / 5 * 6.283f - 1.57f;
        V d(std::cos(a), std::sin(a));
        // The middle of the petal lies 20 out and its half-length is also 20, so it reaches from
        // the flower's centre to 40 out.
        Shape petal = Ellipse(c + d * 20.0f, {20, 14}, a);
        FillOutlined(img, petal, Hex(0xE8206A), kJungleLine, 1.2f);
        for (int k = 0; k < 4; ++k) Fill(img, Circle(c + d * rng.Range(12, 32) + V(rng.Range(-5, 5), rng.Range(-5, 5)), 2), Hex(0xFFD0E0));
    }
    // The dark disc comes after the petals to cover the point where they all meet. The glow is 4
    // wider, so it spills onto them.
    FillOutlined(img, Circle(c, 10), Hex(0x4A0A2A), kJungleLine, 1.2f);
    Glow(img, c, 14, Hex(0xFFE04A));
}

void Snake(Image& img, Rng& rng) {
    Depths(img, rng.Fork());
    Foliage(img, rng, 5, 70, 100);
    Brush(img, {{-4, 40}, {144, 48}}, {.width = 7, .taperStart = 0, .taperEnd = 0, .bristles = 0.3f, .seed = rng.Fork()}, Hex(0x5A3A1A));
    std::vector<V> body;
    for (int k = 0; k <= 40; ++k) {
        float t = float(k) / 40;
        // The 41 points go from (20, 44) to x = 120 in nearly two full waves, and the t * 14 term
        // lets the body sink along the way, as the branch also does.
        body.push_back({20 + t * 100, 44 + std::sin(t * 12) * 8 + t * 14});
    }
    // The same path is stroked twice, 9 wide in the line colour and then 7 wide in yellow, which
    // leaves a dark border of about 1 on each side. Both strokes need the same tapers to keep it
    // even.
    Brush(img, body, {.width = 9, .taperStart = 0.05f, .taperEnd = 0.6f, .seed = 3}, kJungleLine);
    Brush(img, body, {.width = 7, .taperStart = 0.05f, .taperEnd = 0.6f, .seed = 4}, Hex(0xF0D020));
    for (size_t k = 2; k < body.size(); k += 4) Fill(img, Circle(body[k], 2), Hex(0xE83A2A));
    FillOutlined(img, Ellipse({18, 44}, {7, 5}), Hex(0xF0D020), kJungleLine, 1);
    Fill(img, Circle({16, 42}, 1.2f), Hex(0x000000));
    Brush(img, {{11, 45}, {5, 46}, {3, 44}}, {.width = 1, .taperStart = 0, .taperEnd = 0, .seed = 5}, Hex(0xE83A2A));
}

void Temple(Image& img, Rng& rng) {
    Depths(img, rng.Fork());
    Rgba stone = Hex(0x5A6A5A);
    for (int i = 0; i < 4; ++i) {
        // The tiers are stacked from the ground up: widths 90, 72, 54 and 36, with bases at y =
        // 96, 80, 64 and 48. Each is 16 high, so it stands exactly on the one below.
        float w = 90 - float(i) * 18, y = 96 - float(i) * 16;
        FillOutlined(img, Rect(72 - w / 2, y - 16, 72 + w / 2, y), Shade(stone, 1 - float(i) * 0.05f), kJungleLine, 1.2f);
    }
    Fill(img, RoundRect({72, 38}, {7, 9}, 6), Hex(0xFFE04A));
    Glow(img, {72, 38}, 20, Hex(0xFF8A3A));
    // The creepers hang from y = 30 down to 96 over the stone. The foliage that follows grows in
    // front of their lower ends.
    for (int i = 0; i < 5; ++i)
        Brush(img, Smooth({{rng.Range(20, 124), 30}, {rng.Range(30, 114), 60}, {rng.Range(20, 124), 96}}), {.width = 1.6f, .seed = rng.Fork()}, Hex(0x3DBE3A));
    Foliage(img, rng, 4, 76, 100);
    Foliage(img, rng, 2, -6, 8);
}
}  // namespace

// Picture numbers count from 1 and wrap, so n = 8 gives 7 % 7 = 0, the first painter. Keep the 7
// equal to the length of the table.
Image PaintJunglePicture(int n, uint64_t seed) {
    using Painter = void (*)(Image&, Rng&);
    static const Painter painters[] = {Monstera, Toucan, Clump, Waterfall, GiantFlower, Snake, Temple};
    return Framed(kGalleryWidth, kGalleryHeight, FrameStyle::Bamboo, seed, [&](Image& img) {
        Rng rng(seed);
        painters[(n - 1) % 7](img, rng);
    });
}

}  // namespace artgen
