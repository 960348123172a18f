// Standing drawings and flipbooks in the levels' styles, for the billboard and texture-animation
// components: one drawing per art group, a 2 × 2 flame and a 4 × 1 ripple.
#include <cmath>

#include "motifs.h"
#include "noise.h"
#include "outputs.h"

namespace artgen {

using namespace motifs;
using Json = nlohmann::ordered_json;

namespace {

// Draws cut-out pictures on empty canvases and packs animation frames into sheets, then lists each
// as an output with JSON that describes its use. A picture goes through Cut, which tidies the
// pixels after the drawing callback, while frames go through Flipbook. Drawing happens when an
// output's make is called with a seed; registering only stores the closures. The sizes and grids
// given at registration are separate from those in the closures and have to agree with them.
constexpr float kWorldTau = 6.2831853f;
const Rgba kWorldInk = Hex(0x14121A);

Image Cut(int w, int h, const std::function<void(Image&)>& draw) {
    Image img(w, h);
    draw(img);
    // Nearly invisible pixels are emptied, colour included, before BleedColour runs, so it doesn't
    // meet their leftover colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img.at(x, y).a < 3.0f / 255.0f) img.at(x, y) = {};
    BleedColour(img);
    return img;
}

// The pivot is halfway across, as the drawings are centred and stand at or near the canvas's lower
// edge. At 48 pixels per unit a picture 192 high stands 4 units tall.
Json WorldStanding(float pixelsPerUnit) { return {{"pivot", {0.5, 0.0}}, {"pixelsPerUnit", pixelsPerUnit}}; }

void AddWorldArt(std::vector<Output>& out, const std::string& name, const std::string& kind, int w, int h, std::function<Image(uint64_t)> make,
         Json info) {
    Output o{"world/" + name, kind, w, h, std::move(make)};
    o.info = std::move(info);
    out.push_back(std::move(o));
}

// Frame i of a flipbook at column i % columns, row i / columns from the bottom.
Image Flipbook(int columns, int rows, int cell, const std::function<Image(int)>& frame) {
    Image sheet(columns * cell, rows * cell);
    // Image rows run downwards but frames count from the bottom, so the row is flipped. In a 2 × 2
    // sheet of 64-pixel cells frame 0 lands at (0, 64) and frame 3 at (64, 0). Frames should be
    // cell pixels square to stay in their cells.
    for (int i = 0; i < columns * rows; ++i) sheet.Composite(frame(i), (i % columns) * cell, (rows - 1 - i / columns) * cell);
    BleedColour(sheet);
    return sheet;
}

// One pass lasts frames / fps seconds: 4 frames at 5 per second take 0.8.
Json FlipbookInfo(int columns, int rows, float fps) {
    return {{"columns", columns}, {"rows", rows}, {"frames", columns * rows}, {"framesPerSecond", fps},
            {"order", "row by row from the bottom-left cell"}};
}

Image Flame(uint64_t seed, int frame) {
    // Each frame gets a seed of its own, so the small jitter in the outline changes from frame to
    // frame.
    Rng rng(seed + uint64_t(frame) * 7919);
    Image img(64, 64);
    // A quarter turn per frame, so the wave is back at its start after four. The 4 is tied to the
    // 2 × 2 sheet.
    const float ph = float(frame) / 4 * kWorldTau;
    for (int layer = 0; layer < 3; ++layer) {
        // The layers shrink to 1, 0.72 and 0.44 and are painted largest first, which leaves the
        // pale core on top.
        const float k = 1 - float(layer) * 0.28f;
        const Rgba c = layer == 0 ? Hex(0xE0402A) : layer == 1 ? Hex(0xF59A2A) : Hex(0xFFE27A);
        std::vector<V> pts;
        for (int i = 0; i <= 10; ++i) {
            const float t = float(i) / 10, a = t * kWorldTau;
            // Three bulges round the outline, 18% either way, plus up to 5% of jitter.
            const float lick = 1 + 0.18f * std::sin(a * 3 + ph + float(layer)) + rng.Range(-0.05f, 0.05f);
            // With y down, a negative sine is the upper half. It is stretched by 2.3 into a tip,
            // while the lower half is flattened to 0.9 × 0.5: a radius of 10 reaches at most 23 up
            // and 4.5 down.
            const float r = 22 * k * lick, up = std::sin(a) < 0 ? 2.3f : 0.9f;
            pts.push_back({32 + std::cos(a) * r * 0.8f, 50 + std::sin(a) * r * up * (std::sin(a) < 0 ? 1 : 0.5f)});
        }
        Fill(img, Polygon(pts), c);
    }
    OutlineAlpha(img, 1.5f, Hex(0x5A1A10));
    return img;
}

Image Ripple(uint64_t seed, int frame) {
    Image img(64, 64, Hex(0x3F7FB8));
    // The frame is left out of the seed on purpose: every frame must draw the same centres and
    // starting radii, so that only the growth below differs.
    Rng rng(seed);
    for (int i = 0; i < 9; ++i) {
        const V c(rng.Range(0, 64), rng.Range(0, 64));
        // Rings grow 4 pixels per frame and start again past 24; the added 2 keeps them from
        // vanishing. A start of 18 gives 20, 24, 4 and 8.
        const float r = std::fmod(rng.Range(4, 20) + float(frame) * 4, 24.0f) + 2;
        // Rings fade as they widen, from about 0.46 at radius 2 to under 0.04 near 26, so the
        // restart hardly shows. The divisor must stay above the largest radius.
        Fill(img, Edge(Ellipse(c, {r, r * 0.45f}), 1.4f), Hex(0xA8D8F0), 0.5f * (1 - r / 28), 1, true);
    }
    return img;
}

}  // namespace

void AddWorldOutputs(std::vector<Output>& out) {
    AddWorldArt(out, "fog_tree.png", "billboard", 128, 192, [](uint64_t s) {
        return Cut(128, 192, [&](Image& img) { BareTree(img, {64, 192}, 160, 10, Hex(0x5E6A60), s); });
    }, WorldStanding(48));
    AddWorldArt(out, "ink_cow.png", "billboard", 160, 112, [](uint64_t s) {
        return Cut(160, 112, [&](Image& img) {
            const Shape cow = Cow({80, 110}, 84);
            Fill(img, cow, Hex(0xF6F2E8));
            // Only the part of the cow below y 70 is hatched, as shade on its underside.
            Hatch(img, Intersect(cow, Rect(0, 70, 160, 112)), {.angle = 0.7f, .spacing = 4, .width = 1.1f, .seed = s}, kWorldInk);
            // Only the outline wobbles; the fill keeps the plain shape.
            Outline(img, Wobble(cow, 0.6f, 6, s + 1), 2.2f, kWorldInk);
        });
    }, WorldStanding(64));
    AddWorldArt(out, "desert_cactus.png", "billboard", 96, 160, [](uint64_t s) {
        return Cut(96, 160, [&](Image& img) {
            const Shape c = Cactus({48, 160}, 112);
            Fill(img, c, Mottled(Solid(Hex(0x6E8A3A)), s, 6, 0.1f));
            Outline(img, c, 2.5f, Hex(0x3A2A18));
        });
    }, WorldStanding(48));
    AddWorldArt(out, "charcoal_camel.png", "billboard", 160, 128, [](uint64_t s) {
        return Cut(160, 128, [&](Image& img) {
            const Shape camel = Camel({80, 126}, 104);
            Rubbed(img, camel, Hex(0x1C1C1E), 0.6f, s, 0.55f);
            // A band 1.1 pixels either side of the wobbled edge, rubbed over the body with another
            // seed.
            Rubbed(img, Edge(Wobble(camel, 0.6f, 5, s + 1), 2.2f), Hex(0x1C1C1E), 0.45f, s + 2, 0.95f);
        });
    }, WorldStanding(48));
    AddWorldArt(out, "card_castle.png", "billboard", 160, 192, [](uint64_t s) {
        return Cut(160, 192, [&](Image& img) {
            Shape castle = Union({Rect(30, 70, 130, 192), Rect(18, 40, 50, 192), Rect(110, 40, 142, 192), Rect(62, 20, 98, 80)});
            // Battlements 10 wide: the pair on the middle tower rises to y 10, the others to 30.
            // All reach down to 45, past the tower tops at 20 and 40, so no gap is left.
            for (float x : {18.0f, 34.0f, 110.0f, 126.0f, 62.0f, 82.0f}) castle = Union(castle, Rect(x, x > 60 && x < 100 ? 10.0f : 30.0f, x + 10, 45));
            const Shape door = Arch({80, 192}, 36, 56);
            Fill(img, castle, Mottled(Solid(Hex(0xB88A5A)), s, 8, 0.08f));
            // Comes before the door and outline, which would otherwise be fluted too.
            Corrugate(img, 5, 0.06f, 1.5708f);
            Fill(img, door, Hex(0x5A3A22));
            Outline(img, castle, 2, Hex(0x6A4A2A));
        });
    }, WorldStanding(48));
    AddWorldArt(out, "jungle_palm.png", "billboard", 160, 224, [](uint64_t s) {
        return Cut(160, 224, [&](Image& img) { Palm(img, {80, 224}, 150, Hex(0x7A5A32), Hex(0x2FA84A), Hex(0x0E3A1A), s); });
    }, WorldStanding(48));
    AddWorldArt(out, "flame.png", "sheet", 128, 128, [](uint64_t s) { return Flipbook(2, 2, 64, [s](int i) { return Flame(s, i); }); },
        FlipbookInfo(2, 2, 5));
    AddWorldArt(out, "water.png", "sheet", 256, 64, [](uint64_t s) { return Flipbook(4, 1, 64, [s](int i) { return Ripple(s, i); }); },
        FlipbookInfo(4, 1, 4));
}

}  // namespace artgen
