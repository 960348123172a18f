// The black-and-white level's gallery pictures: pen drawings with hatching and one red accent.
#include <cmath>

#include "frames.h"
#include "gallery.h"
#include "motifs.h"

namespace artgen {

namespace {
const Rgba kInkBlack = Hex(0x141414), kInkPaper = Hex(0xF6F3EA), kAccent = Hex(0xE0282E);

// Each painter calls this first, because the paper texture covers the whole picture and the
// drawing goes on top.
void PaperGround(Image& img, uint64_t seed) {
    Paper(img, kInkPaper, seed, 0.03f, 0.04f, 0.04f);
}

// Hatched shading: lighter tones get one direction, darker ones crossed lines.
void Shaded(Image& img, const Shape& s, float tone, Rng& rng) {
    // A higher tone sets the lines closer together: tone 0.2 gives a spacing of 2.96 and tone 0.8
    // gives 2.24.
    HatchStyle h{.angle = 0.8f, .spacing = 3.2f - tone * 1.2f, .width = 0.9f, .wobble = 0.5f, .gaps = 0.1f, .seed = rng.Fork()};
    Hatch(img, s, h, kInkBlack);
    // The second set keeps the spacing and width of the first but leans the other way. It takes a
    // new seed so that its wobble and gaps don't repeat those of the first set. A tone of exactly
    // 0.5 stays single.
    if (tone > 0.5f) {
        h.angle = -0.75f;
        h.seed = rng.Fork();
        Hatch(img, s, h, kInkBlack);
    }
}

// The wobble uses the constant 77 instead of a number from the painter's generator, so adding or
// removing a pen line leaves the random details drawn after it unchanged.
void InkPen(Image& img, const Shape& s, float width = 1.4f) { Outline(img, Wobble(s, 0.4f, 6, 77), width, kInkBlack); }

void HouseRedDoor(Image& img, Rng& rng) {
    PaperGround(img, rng.Fork());
    Shape hill = motifs::Dunes(144, 104, 78, 6, rng.Fork(), 0.7f);
    InkPen(img, hill);
    // Only the part of the hill from y = 88 down is hatched, which leaves its crest as bare paper.
    Shaded(img, Intersect(hill, Rect(0, 88, 144, 104)), 0.2f, rng);
    Shape wall = Rect(46, 44, 98, 80), roof = Polygon({{40, 46}, {72, 20}, {104, 46}});
    // Paper colour is laid over the house first to hide the hill line behind it. This has to come
    // before the hatching and outlines, or it would erase them.
    Fill(img, Union(wall, roof), kInkPaper);
    Shaded(img, Rect(80, 44, 98, 80), 0.3f, rng);
    Shaded(img, roof, 0.7f, rng);
    InkPen(img, wall);
    InkPen(img, roof);
    Fill(img, Rect(64, 60, 76, 80), kAccent);
    InkPen(img, Rect(64, 60, 76, 80), 1.2f);
    // x is the middle of a window, so the panes span 47 to 57 and 79 to 89, each with a bar one
    // unit wide down the centre.
    for (float x : {52.0f, 84.0f}) {
        InkPen(img, Rect(x - 5, 52, x + 5, 62), 1.1f);
        Fill(img, Rect(x - 0.5f, 52, x + 0.5f, 62), kInkBlack);
    }
    // Smoke curling from the chimney.
    Fill(img, Rect(84, 24, 90, 38), kInkPaper);
    InkPen(img, Rect(84, 24, 90, 38), 1.2f);
    Brush(img, Smooth({{87, 22}, {92, 14}, {86, 8}, {94, 2}}), {.width = 1.4f, .taperStart = 0, .taperEnd = 0.9f, .seed = rng.Fork()}, kInkBlack);
    motifs::BareTree(img, {20, 84}, 56, 2.2f, kInkBlack, rng.Fork());
}

void Staircase(Image& img, Rng& rng) {
    PaperGround(img, rng.Fork());
    // Steps rising into the sky, each hatched on its side.
    for (int i = 0; i < 9; ++i) {
        // Steps are 14 wide but only 12 apart, so neighbours overlap by 2. Each rises 9, its own
        // height: the first stands on y = 96 and the last, at x = 110, has its top at y = 15.
        float x = 14 + float(i) * 12, y = 96 - float(i) * 9;
        Shape step = Rect(x, y - 9, x + 14, y);
        // The paper fill hides the edge of the previous step where the two overlap, so the steps
        // must be drawn from the bottom up.
        Fill(img, step, kInkPaper);
        Shaded(img, Rect(x, y - 4, x + 14, y), 0.6f, rng);
        InkPen(img, step, 1.2f);
    }
    // A red balloon floating off the top step.
    V b(124, 18);
    Fill(img, Ellipse(b, {8, 10}), kAccent);
    InkPen(img, Ellipse(b, {8, 10}), 1.2f);
    // The string starts at y = 28, the bottom of the balloon (centre 18 plus half-height 10). Move
    // both together.
    Brush(img, Smooth({{124, 28}, {120, 36}, {126, 44}, {122, 50}}), {.width = 1, .taperStart = 0, .taperEnd = 0, .seed = 2}, kInkBlack);
    for (int i = 0; i < 3; ++i) motifs::BareTree(img, {4 + float(i) * 6, 104}, 18 + float(i) * 6, 1.2f, kInkBlack, rng.Fork());
}

void AppleTree(Image& img, Rng& rng) {
    PaperGround(img, rng.Fork());
    Fill(img, Rect(0, 90, 144, 104), kInkPaper);
    Brush(img, {{0, 90}, {144, 88}}, {.width = 1.2f, .taperStart = 0, .taperEnd = 0, .seed = 1}, kInkBlack);
    // The circles are joined before the wobble, so the crown gets one continuous edge with no
    // lines inside it.
    Shape crown = Wobble(Union({Circle({72, 40}, 30), Circle({48, 50}, 20), Circle({96, 50}, 20), Circle({72, 22}, 18)}), 2, 6, rng.Fork());
    // The crown is split at y = 44 with the same rectangle in both calls, so the halves meet
    // without overlapping. The lower one passes the 0.5 limit in Shaded and gets crossed lines,
    // the upper one a single direction.
    Shaded(img, Intersect(crown, Rect(0, 44, 144, 104)), 0.7f, rng);
    Shaded(img, Subtract(crown, Rect(0, 44, 144, 104)), 0.2f, rng);
    InkPen(img, crown);
    Shape trunk = Polygon({{66, 90}, {68, 64}, {76, 64}, {80, 90}});
    // The trunk reaches up to y = 64, inside the crown, so the crown's hatching is painted out
    // there before the bark is drawn.
    Fill(img, trunk, kInkPaper);
    Shaded(img, trunk, 0.8f, rng);
    InkPen(img, trunk);
    Fill(img, Circle({88, 62}, 5), kAccent);
    InkPen(img, Circle({88, 62}, 5), 1.1f);
    Fill(img, Capsule({88, 57}, {90, 54}, 0.7f), kInkBlack);
}

void Lighthouse(Image& img, Rng& rng) {
    PaperGround(img, rng.Fork());
    for (int i = 0; i < 7; ++i) {
        float y = 70 + float(i) * 5;
        std::vector<V> wave;
        // The 25 points are 6 apart and run from x = 0 to 144. Adding i shifts the phase from row
        // to row, and a swing of 1.5 either way keeps rows 5 apart from touching.
        for (int k = 0; k <= 24; ++k) wave.push_back({float(k) * 6, y + std::sin(float(k) * 1.3f + float(i)) * 1.5f});
        Brush(img, wave, {.width = 1.0f, .taperStart = 0.1f, .taperEnd = 0.1f, .dry = 0.3f, .seed = rng.Fork()}, kInkBlack);
    }
    Shape rock = Wobble(Ellipse({44, 80}, {30, 12}), 2, 6, rng.Fork());
    // The waves run across the full width, so the rock has to be filled with paper to hide those
    // behind it.
    Fill(img, rock, kInkPaper);
    Shaded(img, rock, 0.8f, rng);
    InkPen(img, rock);
    Shape tower = Polygon({{34, 72}, {38, 28}, {50, 28}, {54, 72}});
    Fill(img, tower, kInkPaper);
    // The black bands cover y = 34 to 40, 47 to 53 and 60 to 66. Intersecting them with the tower
    // makes them follow its slanted sides.
    for (int i = 0; i < 3; ++i) Fill(img, Intersect(tower, Rect(0, 34 + float(i) * 13, 144, 40 + float(i) * 13)), kInkBlack);
    InkPen(img, tower);
    // The red lamp and its beams.
    Fill(img, Polygon({{44, 22}, {140, 6}, {140, 36}}), kAccent, 0.18f);
    Fill(img, Rect(38, 18, 50, 28), kAccent);
    InkPen(img, Rect(38, 18, 50, 28), 1.2f);
    Fill(img, Polygon({{36, 18}, {44, 10}, {52, 18}}), kInkBlack);
    for (int i = 0; i < 3; ++i) {
        V p(96 + float(i) * 14, 20 + float(i) * 6);
        // Each stroke dips in the middle, since y grows downwards and both ends lie 2 above p.
        Brush(img, {p + V(-4, -2), p, p + V(4, -2)}, {.width = 1.1f, .taperStart = 0.3f, .taperEnd = 0.3f, .seed = 9}, kInkBlack);
    }
}
}  // namespace

// Picture numbers count from 1 and start again after the last painter: n = 5 gives (5 - 1) % 4 =
// 0, the house. The 4 must match the length of the table when a painter is added.
Image PaintInkPicture(int n, uint64_t seed) {
    using Painter = void (*)(Image&, Rng&);
    static const Painter painters[] = {HouseRedDoor, Staircase, AppleTree, Lighthouse};
    return Framed(kGalleryWidth, kGalleryHeight, FrameStyle::Ink, seed, [&](Image& img) {
        // The generator starts from the same seed that the frame gets, so the seed and picture
        // number together settle the random choices made here.
        Rng rng(seed);
        painters[(n - 1) % 4](img, rng);
    });
}

}  // namespace artgen
