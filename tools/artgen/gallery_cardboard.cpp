// The cardboard level's gallery pictures: card cut-outs with visible edges and crayon drawings.
#include <cmath>

#include "frames.h"
#include "gallery.h"
#include "motifs.h"

namespace artgen {

namespace {
const Rgba kCard = Hex(0xB98A55), kEdge = Hex(0xE8CFA0), kLine = Hex(0x5A3A1A);

// Has to run before anything else is drawn, as it does in all five painters, because the solid
// fill replaces whatever the picture held.
void Backing(Image& img, Rgba colour, uint64_t seed) {
    FillAll(img, Solid(colour));
    Paper(img, colour, seed, 0.06f, 0.03f, 0.03f);
    Corrugate(img, 3.5f, 0.1f);
}

// A piece of card cut to a shape: a drop shadow, the card face with flutes, a pale cut edge.
void CardPiece(Image& img, const Shape& s, Rgba colour, uint64_t seed, float flutes = 0) {
    // The wobbled outline is made once and reused for the shadow, face, rim and contour, so the
    // four stay aligned.
    Shape cut = Wobble(s, 0.5f, 6, seed);
    Fill(img, Translate(cut, {2.5f, 2.5f}), Hex(0x2A1A0A), 0.35f, 2.0f);
    Paint face = Mottled(Solid(colour), seed, 10, 0.06f);
    // The lambda copies the old face before the assignment replaces it; capturing by reference
    // would make the paint call itself. With flutes = 3 the sine repeats every 3 pixels down the
    // card and the shade swings between 0.92 and 1.08. The default of 0 skips this step, which
    // also avoids a division by zero.
    if (flutes > 0)
        face = [face, flutes](V p) { return Shade(face(p), 1 + 0.08f * std::sin(p.y / flutes * 6.2831853f)); };
    Fill(img, cut, face);
    Fill(img, Edge(Grow(cut, -0.8f), 1.6f), kEdge, 0.9f);
    Outline(img, cut, 0.8f, kLine, 0.8f);
}

void Crayon(Image& img, const std::vector<V>& pts, Rgba c, float width, uint64_t seed) {
    Brush(img, pts, {.width = width, .taperStart = 0.05f, .taperEnd = 0.1f, .grain = 0.55f, .jitter = 0.3f, .soft = 1.2f, .seed = seed}, c);
}

// Crayon scribble filling a shape: a zig-zag of strokes clipped to it.
void Scribble(Image& img, const Shape& s, Rgba c, Rng& rng, float spacing = 3) {
    Bounds b = s.bounds;
    // Strokes go to a separate layer because they overshoot the bounds by 2 pixels on both sides.
    // The pixel loop below then carries over just the part inside the shape.
    Image layer(img.width(), img.height());
    std::vector<V> zig;
    // One continuous line runs left, right, left, with the right point half a spacing lower.
    // Bounds from y 16 to 44 at spacing 3 give 10 passes and 20 points. The spacing must be above
    // zero or y would not advance.
    for (float y = b.y0; y < b.y1; y += spacing) {
        zig.push_back({b.x0 - 2, y + rng.Range(-0.5f, 0.5f)});
        zig.push_back({b.x1 + 2, y + spacing * 0.5f + rng.Range(-0.5f, 0.5f)});
    }
    // Empty bounds add no points, so nothing is drawn and no seed is taken from rng.
    if (zig.size() >= 2) Crayon(layer, zig, c, spacing * 0.9f, rng.Fork());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The shape is sampled at the pixel's centre, and partial coverage is passed on as
            // opacity, which keeps the scribble's cut edge smooth.
            float cov = Coverage(s(V(float(x) + 0.5f, float(y) + 0.5f)));
            if (cov > 0) img.at(x, y) = Over(img.at(x, y), layer.at(x, y), cov);
        }
}

void Castle(Image& img, Rng& rng) {
    Backing(img, Hex(0x8FB8D8), rng.Fork());
    CardPiece(img, motifs::Dunes(144, 104, 84, 4, rng.Fork(), 1), Hex(0x7AA04A), rng.Fork());
    std::vector<Shape> parts = {Rect(34, 44, 110, 90), Rect(26, 28, 46, 90), Rect(98, 28, 118, 90)};
    // Battlements reach down to y 46, two pixels into the wall that starts at 44, so the union
    // joins them. They are 6 wide at a step of 10, leaving gaps of 4; the first and last disappear
    // into the towers.
    for (float x = 36; x < 108; x += 10) parts.push_back(Rect(x, 38, x + 6, 46));
    for (float x : {26.0f, 33.0f, 40.0f, 98.0f, 105.0f, 112.0f}) parts.push_back(Rect(x, 22, x + 5, 30));
    // The gate is cut from the shape before the card is made, so the hill behind shows through and
    // the opening gets its own pale rim and outline.
    Shape castle = Subtract(Union(parts), RoundRect({72, 80}, {10, 12}, 9));
    CardPiece(img, castle, kCard, rng.Fork(), 3);
    CardPiece(img, Polygon({{64, 14}, {80, 18}, {64, 22}}), Hex(0xE04A3A), rng.Fork());
    Crayon(img, {{64, 14}, {64, 40}}, kLine, 1.6f, rng.Fork());
    for (V w : {V(36, 50), V(108, 50)}) Scribble(img, RoundRect(w, {3, 5}, 3), Hex(0x2A2A4A), rng, 2);
}

void CrayonSun(Image& img, Rng& rng) {
    Backing(img, kCard, rng.Fork());
    Scribble(img, Circle({104, 30}, 14), Hex(0xF8C020), rng);
    for (int i = 0; i < 10; ++i) {
        float a = float(i) / 10 * 6.283f;
        V d(std::cos(a), std::sin(a));
        Crayon(img, {V(104, 30) + d * 18.0f, V(104, 30) + d * 26.0f}, Hex(0xF89A20), 2.2f, rng.Fork());
    }
    Rgba petals[] = {Hex(0xE8384A), Hex(0x6A5AD8), Hex(0xF0F0F0)};
    for (int i = 0; i < 3; ++i) {
        V c(24 + float(i) * 30, 58 + float(i % 2) * 8);
        Crayon(img, {c, c + V(2, 40)}, Hex(0x3A8A3A), 2.4f, rng.Fork());
        // Petals of radius 4.5 sit 7 pixels from the centre, 60 degrees apart, so neighbours
        // overlap. They leave a hole of radius 2.5, which the heart of radius 3.5 covers
        // afterwards.
        for (int k = 0; k < 6; ++k) {
            float a = float(k) / 6 * 6.283f;
            Scribble(img, Circle(c + V(std::cos(a), std::sin(a)) * 7.0f, 4.5f), petals[i], rng, 2);
        }
        Scribble(img, Circle(c, 3.5f), Hex(0xF8C020), rng, 2);
    }
    Crayon(img, {{0, 100}, {40, 98}, {80, 101}, {144, 99}}, Hex(0x3A8A3A), 3, rng.Fork());
}

void CardTree(Image& img, Rng& rng) {
    Backing(img, Hex(0xD8C8A8), rng.Fork());
    CardPiece(img, Union(Circle({30, 24}, 10), Circle({44, 22}, 12)), Hex(0xF4F0E8), rng.Fork());
    CardPiece(img, Union(Circle({110, 34}, 8), Circle({122, 32}, 10)), Hex(0xF4F0E8), rng.Fork());
    CardPiece(img, Rect(-4, 84, 148, 110), Hex(0x8A6A3A), rng.Fork(), 3);
    CardPiece(img, Polygon({{64, 90}, {68, 50}, {76, 50}, {82, 90}}), Hex(0x7A5030), rng.Fork(), 3);
    CardPiece(img, Union({Circle({72, 38}, 22), Circle({54, 50}, 14), Circle({92, 50}, 14)}), Hex(0x4E9A3A), rng.Fork(), 3);
    for (int i = 0; i < 6; ++i) Scribble(img, Circle({rng.Range(54, 92), rng.Range(26, 56)}, 2.5f), Hex(0xE83A3A), rng, 1.5f);
}

void Boat(Image& img, Rng& rng) {
    Backing(img, Hex(0xF0C890), rng.Fork());
    Scribble(img, Circle({30, 24}, 10), Hex(0xF86A20), rng);
    CardPiece(img, Polygon({{70, 20}, {70, 66}, {104, 66}}), Hex(0xF4F0E8), rng.Fork());
    CardPiece(img, Polygon({{66, 28}, {66, 66}, {40, 66}}), Hex(0xE04A3A), rng.Fork());
    CardPiece(img, Polygon({{30, 68}, {114, 68}, {102, 82}, {42, 82}}), Hex(0x8A5A30), rng.Fork(), 3);
    for (int layer = 0; layer < 3; ++layer) {
        std::vector<V> crest;
        float y = 80 + float(layer) * 8;
        // Even points dip 2 below y and odd ones rise 4 above it, from x -4 to 140; the two
        // corners added after close the wave below the picture. The first layer has y = 80, so its
        // peaks at 76 cover the foot of the hull, which ends at 82.
        for (int k = 0; k <= 12; ++k) crest.push_back({float(k) * 12 - 4, y + (k % 2 ? -4.0f : 2.0f)});
        crest.push_back({148, 110});
        crest.push_back({-4, 110});
        CardPiece(img, Polygon(crest), Mix(Hex(0x4A8AC8), Hex(0x2A5A9A), float(layer) / 2), rng.Fork(), 3);
    }
}

void CrayonHouse(Image& img, Rng& rng) {
    Backing(img, kCard, rng.Fork());
    Crayon(img, {{0, 88}, {144, 88}}, Hex(0x3A8A3A), 6, rng.Fork());
    Scribble(img, Rect(40, 50, 90, 86), Hex(0xF0E0C0), rng);
    Scribble(img, Polygon({{34, 52}, {65, 26}, {96, 52}}), Hex(0xD83A2A), rng);
    // The first point is repeated at the end because the stroke is an open line. Outlines follow
    // the scribbled colour so that they stay on top of it.
    Crayon(img, {{40, 50}, {40, 86}, {90, 86}, {90, 50}, {40, 50}}, Hex(0x2A2A2A), 2, rng.Fork());
    Crayon(img, {{34, 52}, {65, 26}, {96, 52}, {34, 52}}, Hex(0x2A2A2A), 2, rng.Fork());
    Scribble(img, Rect(58, 66, 70, 86), Hex(0x5A3AA8), rng, 2);
    Scribble(img, Rect(46, 58, 54, 66), Hex(0x4AB8E8), rng, 2);
    // A stick figure waving, and a robot box beside it.
    Crayon(img, {{112, 86}, {116, 74}, {120, 86}}, Hex(0x2A2A2A), 1.8f, rng.Fork());
    Crayon(img, {{116, 74}, {116, 62}}, Hex(0x2A2A2A), 1.8f, rng.Fork());
    Crayon(img, {{108, 64}, {116, 68}, {124, 60}}, Hex(0x2A2A2A), 1.8f, rng.Fork());
    Scribble(img, Circle({116, 57}, 5), Hex(0xF8C020), rng, 2);
    CardPiece(img, Rect(14, 62, 30, 86), Hex(0xA8A8B0), rng.Fork());
    CardPiece(img, Rect(16, 50, 28, 62), Hex(0xA8A8B0), rng.Fork());
    Fill(img, Circle({19, 56}, 1.6f), Hex(0xE83A3A));
    Fill(img, Circle({25, 56}, 1.6f), Hex(0xE83A3A));
}
}  // namespace

Image PaintCardboardPicture(int n, uint64_t seed) {
    using Painter = void (*)(Image&, Rng&);
    // n counts from 1 and wraps: 1 and 6 both give Castle. It must be at least 1, since n = 0
    // would give index -1. The 5 below has to match the length of this table.
    static const Painter painters[] = {Castle, CrayonSun, CardTree, Boat, CrayonHouse};
    return Framed(kGalleryWidth, kGalleryHeight, FrameStyle::Cardboard, seed, [&](Image& img) {
        Rng rng(seed);
        painters[(n - 1) % 5](img, rng);
    });
}

}  // namespace artgen
