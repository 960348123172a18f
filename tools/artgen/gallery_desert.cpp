// The desert level's gallery pictures: ochre and sienna dunes through the day's phases.
#include <cmath>

#include "frames.h"
#include "gallery.h"
#include "motifs.h"

namespace artgen {

using namespace motifs;

namespace {
// The palettes below fill these fields by position, so reordering them would silently swap
// colours.
struct Phase {
    Rgba skyTop, skyLow, near, far, shadow, sun;
};
const Phase kMorning{Hex(0xF6A98A), Hex(0xFFE3B0), Hex(0xE7A653), Hex(0xF0C283), Hex(0xB86A3A), Hex(0xFFF2C0)};
const Phase kNoon{Hex(0x5DA8E0), Hex(0xCDE8F0), Hex(0xE9B160), Hex(0xF2CC8A), Hex(0xB87032), Hex(0xFFFFF0)};
const Phase kDusk{Hex(0x6A3A7A), Hex(0xF2795A), Hex(0xB8583A), Hex(0xD9804A), Hex(0x6A2A30), Hex(0xFFB050)};
// At night the near sand is lighter than the far sand, the reverse of the other three phases.
const Phase kNight{Hex(0x0E1436), Hex(0x2A3A6A), Hex(0x5A4A6A), Hex(0x3E3A5E), Hex(0x22203A), Hex(0xF0F0FF)};

// Covers the whole picture, so it has to come before any other drawing. The gradient spans y 0 to
// 80.
void DesertSky(Image& img, const Phase& ph, uint64_t seed) {
    FillAll(img, Mottled(Linear({0, 0}, {0, 80}, {{0, ph.skyTop}, {1, ph.skyLow}}), seed, 40, 0.02f));
}

// Dunes from far to near, each lit on one flank and shaded on the other.
void DuneRange(Image& img, const Phase& ph, Rng& rng, float top, int layers = 3) {
    for (int i = 0; i < layers; ++i) {
        // With three layers t is 0, 0.5 and 1, which puts the dunes at top, top + 15 and top + 30
        // with heights 6, 9 and 12. The max keeps a single layer from dividing zero by zero.
        float t = float(i) / float(std::max(1, layers - 1));
        Rgba c = Mix(ph.far, ph.near, t);
        Shape d = Dunes(144, 104, top + t * 30, 6 + t * 6, rng.Fork(), 1.2f + t * 0.5f);
        Fill(img, d, c);
        // Shadowed lee side: the dune shape shifted, cut from itself.
        Shape lee = Subtract(d, Translate(d, {10 + t * 8, -3}));
        // The copy is moved right by 10 to 18 pixels and up by 3, so what remains of the dune is
        // its left-facing flank. For the farthest layer, a slope must climb more than 3 pixels
        // over 10 to catch any shadow.
        Fill(img, lee, Shade(ph.shadow, 1.0f), 0.55f);
        Outline(img, d, 1.0f, Shade(c, 0.7f), 0.6f);
    }
}

void Ripples(Image& img, Rgba c, Rng& rng, float y0) {
    for (int i = 0; i < 6; ++i) {
        float y = y0 + float(i) * 4, x = rng.Range(0, 60);
        Brush(img, Smooth({{x, y}, {x + 30, y - 2}, {x + 60, y + 1}, {x + 90, y - 1}}), {.width = 1.1f, .seed = rng.Fork()}, c, 0.5f);
    }
}

// Call this before the dunes: in NightDunes stars may fall as low as y 70, and the sand painted
// afterwards hides those below its crest.
void Stars(Image& img, Rng& rng, int n, float maxY) {
    for (int i = 0; i < n; ++i) Fill(img, Circle({rng.Range(2, 142), rng.Range(2, maxY)}, rng.Range(0.4f, 1.1f)), Hex(0xFFFFFF), rng.Range(0.4f, 1));
}

void Morning(Image& img, Rng& rng) {
    DesertSky(img, kMorning, rng.Fork());
    // The disc spans y 44 to 72 and is painted before dunes that start around 56, so the sand
    // hides its lower part and it appears to be rising.
    Fill(img, Circle({40, 58}, 14), kMorning.sun);
    DuneRange(img, kMorning, rng, 56);
    Ripples(img, Shade(kMorning.near, 0.8f), rng, 86);
}

void Noon(Image& img, Rng& rng) {
    DesertSky(img, kNoon, rng.Fork());
    Fill(img, Circle({104, 20}, 20), Radial({104, 20}, 20, {{0, Hex(0xFFFFFF, 0.6f)}, {1, Hex(0xFFFFFF, 0)}}));
    Fill(img, Circle({104, 20}, 9), kNoon.sun);
    DuneRange(img, kNoon, rng, 60, 2);
    Fill(img, Ellipse({50, 92}, {12, 2.5f}), kNoon.shadow, 0.6f);
    Fill(img, Cactus({50, 92}, 30), Hex(0x3E7A3A));
    // The cactus is built again with the same arguments as the fill; the two calls must be changed
    // together or the outline will no longer fit.
    Outline(img, Cactus({50, 92}, 30), 1, Hex(0x1E3A1C));
}

void DuskCaravan(Image& img, Rng& rng) {
    DesertSky(img, kDusk, rng.Fork());
    Fill(img, Circle({100, 62}, 16), kDusk.sun);
    DuneRange(img, kDusk, rng, 62, 2);
    for (int i = 0; i < 4; ++i) Fill(img, Camel({24 + float(i) * 22, 74 + float(i) * 1.5f}, 20), Hex(0x2A1420));
    Fill(img, Capsule({20, 66}, {100, 70}, 0.5f), Hex(0x2A1420));
}

void NightDunes(Image& img, Rng& rng) {
    DesertSky(img, kNight, rng.Fork());
    Stars(img, rng, 60, 70);
    Fill(img, Circle({36, 24}, 10), kNight.sun);
    // This halo goes over the disc, so it brightens the moon as well as the sky around it.
    Fill(img, Circle({36, 24}, 22), Radial({36, 24}, 22, {{0, Hex(0xFFFFFF, 0.25f)}, {1, Hex(0xFFFFFF, 0)}}));
    DuneRange(img, kNight, rng, 62);
}

void Saguaro(Image& img, Rng& rng) {
    DesertSky(img, kMorning, rng.Fork());
    DuneRange(img, kMorning, rng, 70, 2);
    Shape c = Cactus({76, 100}, 90);
    // The gradient runs sideways from light to dark, which makes the flat shape look round. The
    // ribs that follow are thin strips at x 68 to 84, clipped to the cactus so they don't cross
    // the sky.
    Fill(img, c, Linear({50, 0}, {100, 0}, {{0, Hex(0x5AA050)}, {1, Hex(0x2E6A36)}}));
    for (float x = 68; x < 86; x += 4) Fill(img, Intersect(c, Rect(x, 0, x + 0.8f, 104)), Hex(0x1E4A24), 0.5f);
    Outline(img, c, 1.3f, Hex(0x1E3A1C));
    Fill(img, Circle({76, 16}, 4), Hex(0xF45B8A));
}

void Oasis(Image& img, Rng& rng) {
    DesertSky(img, kNoon, rng.Fork());
    DuneRange(img, kNoon, rng, 58, 2);
    // The wobbled pool is kept in a variable so that fill and outline share one edge. Palms come
    // later and so stand in front of the water.
    Shape pool = Wobble(Ellipse({74, 88}, {44, 8}), 1, 8, rng.Fork());
    Fill(img, pool, Linear({0, 80}, {0, 96}, {{0, Hex(0x4EC0C8)}, {1, Hex(0x2A7A9A)}}));
    Outline(img, pool, 1.2f, Hex(0x8A6A3A));
    Palm(img, {50, 86}, 60, Hex(0xA8743C), Hex(0x4EA83A), Hex(0x2A3A1A), rng.Fork());
    Palm(img, {100, 88}, 48, Hex(0xA8743C), Hex(0x3E9A3A), Hex(0x2A3A1A), rng.Fork());
}

void RuinedArch(Image& img, Rng& rng) {
    DesertSky(img, kDusk, rng.Fork());
    DuneRange(img, kDusk, rng, 70, 2);
    Shape a = Arch({72, 92}, 64, 70);
    Fill(img, a, Mottled(Solid(Hex(0xC86A44)), rng.Fork(), 6, 0.08f));
    Fill(img, Intersect(a, Rect(88, 0, 144, 104)), kDusk.shadow, 0.5f);
    // Mortar lines every 10 pixels from y 30 to 90 are clipped to the arch, leaving its opening
    // clear.
    for (float y = 30; y < 92; y += 10) Fill(img, Intersect(a, Rect(0, y, 144, y + 0.8f)), Hex(0x5A2A20), 0.6f);
    Outline(img, a, 1.3f, Hex(0x3A1A18));
    Fill(img, Circle({72, 66}, 8), kDusk.sun);
}

void SandSpiral(Image& img, Rng& rng) {
    DesertSky(img, kMorning, rng.Fork());
    Fill(img, Rect(0, 40, 144, 104), kMorning.near);
    // Sand curling round a point, as the desert's sand field curls around the player.
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<V> pts;
        for (int k = 0; k < 60; ++k) {
            // The three arms start 2.094 radians apart, a third of a turn. Along each, the radius
            // grows from 4 to 66 while the angle advances 7.5 radians, a little over one turn.
            // Scaling y by 0.38 lays the spiral flat on the ground.
            float t = float(k) / 59.0f, a = float(arm) * 2.094f + t * 7.5f, r = 4 + t * 62;
            pts.push_back({72 + std::cos(a) * r, 70 + std::sin(a) * r * 0.38f});
        }
        Brush(img, pts, {.width = 5, .taperStart = 0.1f, .taperEnd = 0.4f, .bristles = 0.5f, .soft = 2, .seed = rng.Fork()}, kMorning.shadow, 0.7f);
        // The same points are lifted by 2 pixels and drawn again, narrower and lighter, so the
        // first stroke is left as a shadow below each ridge.
        for (V& p : pts) p += V(0, -2);
        Brush(img, pts, {.width = 2.5f, .taperStart = 0.1f, .taperEnd = 0.4f, .soft = 1.5f, .seed = rng.Fork()}, Hex(0xFFE3B0), 0.8f);
    }
    Fill(img, Circle({72, 64}, 3), Hex(0xFFF2C0));
    Fill(img, Circle({72, 64}, 9), Radial({72, 64}, 9, {{0, Hex(0xFFF2C0, 0.7f)}, {1, Hex(0xFFF2C0, 0)}}));
    // Painted last to cover the seam where sky meets sand at y 40; it overlaps the sand by 2
    // pixels.
    Fill(img, Rect(0, 30, 144, 42), Hex(0xF0C283));
}

void Mesas(Image& img, Rng& rng) {
    DesertSky(img, kDusk, rng.Fork());
    Fill(img, Circle({30, 56}, 12), kDusk.sun);
    Rgba rock = Hex(0x8A3A2E);
    Fill(img, Polygon({{54, 70}, {60, 34}, {92, 32}, {98, 70}}), rock);
    Fill(img, Polygon({{100, 70}, {104, 46}, {122, 46}, {128, 70}}), Shade(rock, 0.85f));
    Fill(img, Polygon({{10, 70}, {14, 52}, {30, 54}, {36, 70}}), Shade(rock, 0.8f));
    // The strata are clipped to a repeat of the large mesa's polygon, so a change to its corners
    // above has to be made here too.
    for (float y = 40; y < 70; y += 7) Fill(img, Intersect(Polygon({{54, 70}, {60, 34}, {92, 32}, {98, 70}}), Rect(0, y, 144, y + 1.5f)), Shade(rock, 0.7f));
    DuneRange(img, kDusk, rng, 76, 2);
}
}  // namespace

Image PaintDesertPicture(int n, uint64_t seed) {
    using Painter = void (*)(Image&, Rng&);
    static const Painter painters[] = {Morning, Noon, DuskCaravan, NightDunes, Saguaro, Oasis, RuinedArch, SandSpiral, Mesas};
    return Framed(kGalleryWidth, kGalleryHeight, FrameStyle::Terracotta, seed, [&](Image& img) {
        Rng rng(seed);
        painters[(n - 1) % 9](img, rng);
        // Grain comes after the painter so that it lies evenly over sky and sand. Its seed is
        // drawn from the same generator, after the painter's own draws.
        Grain(img, rng.Fork(), 0.025f);
    });
}

}  // namespace artgen
