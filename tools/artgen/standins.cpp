// Tileable textures for every level's stand-in ground until the level has art of its own.
#include <cmath>

#include "draw.h"
#include "noise.h"
#include "outputs.h"

namespace artgen {

namespace {
// Paints square ground tiles from a seed and lists them as outputs. Most painters lay a paper base
// and then add marks over it, so the order of the calls decides what covers what. Add hands the
// painter itself to the output list along with the tile's size and level, and registering a tile
// draws nothing.
constexpr int kTile = 128;

Image FogField(uint64_t seed) {
    Image img(kTile, kTile);
    Paper(img, Hex(0x8FA08A), seed, 0.1f, 0.05f, 0.0f, true);
    Rng rng(seed);
    for (int i = 0; i < 50; ++i) {
        // A stroke may start anywhere, so many run off the tile and rely on wrap to come back in
        // at the opposite edge. The negative y below makes them rise, by 8 to 18 pixels.
        V a(rng.Range(0, kTile), rng.Range(0, kTile));
        BrushStyle st{.width = rng.Range(2, 5), .bristles = 0.4f, .soft = 2, .wrap = true, .seed = rng.Fork()};
        Brush(img, {a, a + V(rng.Range(-4, 4), -rng.Range(8, 18))}, st, Hex(rng.Chance(0.5f) ? 0x6E8270 : 0xA8B8A0), 0.5f);
    }
    return img;
}

Image PaperGround(uint64_t seed) {
    Image img(kTile, kTile);
    Paper(img, Hex(0xF4F1E8), seed, 0.03f, 0.04f, 0.05f, true);
    // Patches of short pen strokes, wrapped across the edges so the tile has no seam.
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        V at(rng.Range(0, kTile), rng.Range(0, kTile));
        float len = rng.Range(6, 12);
        for (int k = 0; k < 4; ++k) {
            // A patch is four parallel strokes of one length, each starting 3 pixels right of and
            // 1 above the one before. With len 8 each runs 4 right and 8 down.
            V a = at + V(float(k) * 3.0f, float(k) * -1.0f);
            BrushStyle st{.width = 0.9f, .taperStart = 0.2f, .taperEnd = 0.3f, .wrap = true, .seed = rng.Fork()};
            Brush(img, {a, a + V(len * 0.5f, len)}, st, Hex(0x1A1A1A), 0.3f);
        }
    }
    return img;
}

Image SandGround(uint64_t seed) {
    Image img(kTile, kTile);
    Paper(img, Hex(0xD9A45A), seed, 0.08f, 0.06f, 0.0f, true);
    // Wind ripples: a wave across the tile with a whole number of crests each way.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float u = float(x) / kTile, v = float(y) / kTile;
            float wob = Fbm(seed + 9, u * 4, v * 4, 2, 4, 4);
            // The factors 8 and 1 are the crests down and across the tile. They must stay whole
            // numbers, so that the phase at one edge is a whole turn from that at the other; 8.5
            // would leave a step at the seam. The noise bends the crests by up to 0.8 of a wave
            // per unit of wob.
            float w = std::sin((v * 8 + u * 1 + wob * 0.8f) * 6.2831853f);
            // Cuts the smooth wave into three flat tones: 8% lighter on the crests, 5% darker in
            // the troughs, and the paper's own colour between. A w of 0.7 gives 1.08 and one of 0
            // gives 1.
            float k = 1 + (w > 0.6f ? 0.08f : w < -0.2f ? -0.05f : 0.0f);
            Rgba& c = img.at(x, y);
            c = {c.r * k, c.g * k, c.b * k, 1};
        }
    return img;
}

Image CharcoalGround(uint64_t seed) {
    Image img(kTile, kTile);
    Paper(img, Hex(0xA9A69E), seed, 0.12f, 0.09f, 0.03f, true);
    Rng rng(seed);
    for (int i = 0; i < 24; ++i) {
        V a(rng.Range(0, kTile), rng.Range(0, kTile));
        BrushStyle st{.width = rng.Range(8, 20), .grain = 0.7f, .soft = 4, .wrap = true, .seed = rng.Fork()};
        // Three points make a stroke 40 to 70 pixels long that drifts slightly up or down; Smooth
        // turns its two spans into 13 points.
        Brush(img, Smooth({a, a + V(rng.Range(20, 40), rng.Range(-6, 6)), a + V(rng.Range(40, 70), rng.Range(-8, 8))}, 6), st, Hex(0x2A2A2C), 0.35f);
    }
    return Blur(img, 0.5f, true);
}

Image CardboardGround(uint64_t seed) {
    Image img(kTile, kTile, Hex(0xB88A55));
    Paper(img, Hex(0xB88A55), seed, 0.08f, 0.04f, 0.04f, true);
    // The pitch has to divide kTile evenly, or a flute would be cut short at the seam.
    Corrugate(img, 8, 0.12f);  // 16 flutes in the tile
    return img;
}

Image JungleGround(uint64_t seed) {
    Image img(kTile, kTile);
    Paper(img, Hex(0x2F7A32), seed, 0.12f, 0.04f, 0.0f, true);
    Rng rng(seed);
    Rgba greens[] = {Hex(0x1E5A28), Hex(0x3E9A3A), Hex(0x5CC04A), Hex(0x7ED957)};
    for (int i = 0; i < 60; ++i) {
        V c(rng.Range(0, kTile), rng.Range(0, kTile));
        float a = rng.Range(0, 6.283f), len = rng.Range(8, 18);
        Shape leaf = Ellipse(c, {len, len * 0.35f}, a);
        // The bounds given to Int follow the four greens, so a change to the list needs a change
        // here.
        Fill(img, leaf, greens[rng.Int(0, 3)], 0.9f, 1, true);
        V d(std::cos(a), std::sin(a));
        // The vein runs along the leaf's own angle and stops at 90% of its half length, so it
        // stays inside: len 10 gives a vein from -9 to 9. Drawing it before the next leaf lets
        // that leaf cover it.
        Fill(img, Capsule(c - d * len * 0.9f, c + d * len * 0.9f, 0.5f), Hex(0x16401C), 0.6f, 1, true);
    }
    return img;
}

Image Block(uint64_t seed) {
    Image img(kTile, kTile);
    Paper(img, Hex(0xC8C0B4), seed, 0.08f, 0.05f, 0.0f, true);
    // Painted blocks: a dark seam at the tile's edge and a lighter top-left bevel.
    Fill(img, Rect(0, 0, kTile, 5), Hex(0xFFFFFF), 0.25f);
    // Overlaps the strip along the top, so the corner they share is the lightest.
    Fill(img, Rect(0, 0, 5, kTile), Hex(0xFFFFFF), 0.15f);
    Fill(img, Rect(0, kTile - 5, kTile, kTile), Hex(0x000000), 0.2f);
    // Drawn last, so the seam lies over the bevels.
    Outline(img, Rect(0, 0, kTile, kTile), 3, Hex(0x3A3440));
    return img;
}

// The pattern is fixed; the unused seed is there to fit the signature that Add takes.
Image Grid(uint64_t) {
    Image img(kTile, kTile, Hex(0xB8B8C0));
    for (int i = 0; i < 4; ++i) {
        // Thin lines at 0, 32, 64 and 96; the next would be at 128, which is the neighbouring
        // tile's 0, so the spacing carries on across tiles.
        Fill(img, Rect(float(i) * 32, 0, float(i) * 32 + 1, kTile), Hex(0x6A6A78));
        Fill(img, Rect(0, float(i) * 32, kTile, float(i) * 32 + 1), Hex(0x6A6A78));
    }
    // The heavy line sits across the seam, half on each side, so tiles join without a step.
    for (float e : {0.0f, float(kTile) - 1}) {
        // Pixels 0 and 127 touch when tiles meet and form a line two pixels wide. This comes after
        // the thin lines because it replaces the one at 0.
        Fill(img, Rect(e, 0, e + 1, kTile), Hex(0x3A3A48));
        Fill(img, Rect(0, e, kTile, e + 1), Hex(0x3A3A48));
    }
    return img;
}

// A null level means the tile belongs to no level, and the key is then left out of the info. The
// output is declared as kTile square, so make has to return an image of that size.
void Add(std::vector<Output>& out, const char* name, Image (*make)(uint64_t), const char* level) {
    Output o{std::string("standin/") + name, "texture", kTile, kTile, make};
    o.info["tileable"] = true;
    if (level) o.info["level"] = level;
    out.push_back(std::move(o));
}
}  // namespace

void AddStandInOutputs(std::vector<Output>& out) {
    Add(out, "ground_fog.png", FogField, "nebbia");
    Add(out, "ground_paper.png", PaperGround, "bianco e nero");
    Add(out, "ground_sand.png", SandGround, "deserto");
    Add(out, "ground_charcoal.png", CharcoalGround, "deserto carboncino");
    Add(out, "ground_cardboard.png", CardboardGround, "cartoncino");
    Add(out, "ground_jungle.png", JungleGround, "giungla");
    Add(out, "block.png", Block, nullptr);
    Add(out, "grid.png", Grid, nullptr);
}

}  // namespace artgen
