// The first level's gallery pictures: naive paintings of a pastel dreamscape.
#include <cmath>

#include "dream.h"
#include "frames.h"
#include "gallery.h"
#include "noise.h"

namespace artgen {

using namespace dream;

namespace {
// One seed serves the whole picture, since the painters pass the same pen on to their motifs.
Pen PenFor(uint64_t seed) { return {Ink(), 1.3f, seed, 0.45f}; }

// Painters pick looks by index, so new entries belong at the end; inserting one earlier would
// recolour houses in existing pictures.
const HouseLook kHouses[] = {
    {Hex(0xFFF3E0), Hex(0xE0645C), Hex(0x5E7FC0), Hex(0xFFD56B), true, 1},
    {Hex(0xFCE1A8), Hex(0x7E6CC4), Hex(0xC0504A), Hex(0xFFF1B0), true, 1},
    {Hex(0xD7EEF2), Hex(0xF08A4B), Hex(0x4E8A5A), Hex(0xFFD56B), false, 1},
    {Hex(0xF9D0DA), Hex(0x4FA3A5), Hex(0x7A4A3A), Hex(0xFFE38A), true, 1},
};

// Drawn back to front: sky, sun, hills, then houses and trees. The painters here have no depth
// sorting, so the order of calls alone decides what stands in front.
void DawnVillage(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0xF7A9B8), Hex(0xFFD9B0), rng.Fork());
    Sun(img, {100, 50}, 14, Hex(0xFFE27A));
    Hill(img, {30, 110}, {80, 36}, Hex(0x9ED99F), pen);
    Hill(img, {125, 118}, {70, 40}, Hex(0x7CC47F), pen);
    House(img, {28, 82}, 22, 26, kHouses[0], pen);
    House(img, {56, 80}, 18, 24, kHouses[1], pen);
    House(img, {115, 86}, 24, 28, kHouses[3], pen);
    LollipopTree(img, {80, 88}, 28, 8, Hex(0x5DBB63), pen);
    LollipopTree(img, {138, 84}, 24, 7, Hex(0xF49AC1), pen);
}

void Orchard(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0x7FCFC6), Hex(0xDDF3D8), rng.Fork());
    Cloud(img, {34, 22}, 22, pen);
    Hill(img, {72, 122}, {110, 40}, Hex(0xD6E08A), pen);
    Hill(img, {10, 120}, {60, 28}, Hex(0xB5D86A), pen);
    Rgba tops[] = {Hex(0x5DBB63), Hex(0xF7B267), Hex(0xF49AC1), Hex(0x3FA46A), Hex(0xE86A5C)};
    for (int i = 0; i < 5; ++i) {
        // The remainder varies the height without using rng: the five trees come out 44, 50, 56,
        // 44 and 50 tall, at x 18 to 126. Their feet alternate between y 100 and 103.
        float x = 18 + float(i) * 27, h = 44 + float((i * 7) % 3) * 6;
        LollipopTree(img, {x, 100 + float(i % 2) * 3}, h, 12, tops[i], pen);
    }
}

void ChurchHill(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0xC7B6E6), Hex(0xF8D0D8), rng.Fork());
    Cloud(img, {118, 20}, 16, pen);
    Hill(img, {70, 112}, {70, 48}, Hex(0x8FD19A), pen);
    // A winding path down the hill.
    BrushStyle st{.width = 7, .taperStart = 0.0f, .taperEnd = 0.9f, .bristles = 0.3f, .seed = rng.Fork()};
    // The points run from the foot of the hill upward, so the long end taper narrows the path with
    // distance. The church is drawn next and covers the thin end.
    Brush(img, Smooth({{60, 104}, {80, 94}, {62, 82}, {74, 72}}), st, Hex(0xF6E2B0));
    Church(img, {72, 68}, 44, 60, pen);
    LollipopTree(img, {30, 80}, 24, 8, Hex(0x4FAF6A), pen);
    LollipopTree(img, {118, 84}, 22, 7, Hex(0xF7B267), pen);
    Hill(img, {140, 118}, {40, 22}, Hex(0x6BBF77), pen);
}

void BalloonDay(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0x8ED1E8), Hex(0xE8F6F0), rng.Fork());
    Cloud(img, {28, 30}, 18, pen);
    Cloud(img, {118, 56}, 14, pen);
    Hill(img, {20, 118}, {60, 30}, Hex(0x9ED99F), pen);
    Hill(img, {100, 122}, {80, 34}, Hex(0xC6E38A), pen);
    Balloon(img, {82, 30}, 17, pen);
    LollipopTree(img, {44, 98}, 18, 6, Hex(0x5DBB63), pen);
    House(img, {120, 98}, 16, 18, kHouses[2], pen);
}

void Meadow(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0xFFC6A8), Hex(0xFFE9C4), rng.Fork());
    Sun(img, {28, 26}, 10, Hex(0xFFF0A0));
    Hill(img, {72, 130}, {120, 60}, Hex(0x8CCB7A), pen);
    // These colours serve both the five flowers and the scattered dots. The flower loop and the
    // random index from 0 to 4 both depend on there being five entries.
    Rgba petals[] = {Hex(0xFFFFFF), Hex(0xF49AC1), Hex(0xFFE27A), Hex(0xB9A3F0), Hex(0xFF8A7A)};
    // The two arrays are read in step, one x and one height per flower. Heights are scaled by 0.75
    // when drawn, so 46 becomes 34.5.
    float xs[] = {20, 52, 84, 112, 134}, hs[] = {46, 64, 40, 58, 34};
    for (int i = 0; i < 5; ++i) Flower(img, {xs[i], 104}, hs[i] * 0.75f, petals[i], pen);
    for (int i = 0; i < 14; ++i)
        Fill(img, Circle({rng.Range(4, 140), rng.Range(80, 102)}, 1.2f), petals[rng.Int(0, 4)]);
}

void NightVillage(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0x24305E), Hex(0x3E7E8C), rng.Fork());
    // Stars may fall down to y 60 and are drawn before the hill and houses, which hide any behind
    // them.
    for (int i = 0; i < 30; ++i) {
        V p(rng.Range(2, 142), rng.Range(2, 60));
        Fill(img, Circle(p, rng.Range(0.5f, 1.2f)), Hex(0xFFF6D0), rng.Range(0.5f, 1.0f));
    }
    // The crescent is a disc with a slightly smaller one cut away, offset 5 right and 4 up, which
    // leaves the lit part at the lower left.
    Fill(img, Subtract(Circle({112, 24}, 11), Circle({117, 20}, 10)), Hex(0xFFF2B0));
    Hill(img, {72, 124}, {110, 44}, Hex(0x2F6A5E), {Hex(0x101828), 1.3f, pen.seed, 0.45f});
    HouseLook lit[] = {{Hex(0x8E9AC8), Hex(0x5A3E7A), Hex(0x3A2840), Hex(0xFFD24A), true, 1},
                       {Hex(0xA8A0D0), Hex(0x3E5A8A), Hex(0x3A2840), Hex(0xFFE070), true, 1}};
    // The pen passed in supplies just its seed here; colour and width are replaced to suit the
    // dark scene. The hill above uses the same values, so change both together.
    Pen night{Hex(0x101828), 1.3f, pen.seed, 0.45f};
    // The window glows after the tree are set at fixed points chosen for these three houses.
    // Moving or resizing a house means moving its glow as well.
    House(img, {30, 92}, 24, 28, lit[0], night);
    House(img, {62, 88}, 20, 26, lit[1], night);
    House(img, {96, 90}, 26, 30, lit[0], night);
    LollipopTree(img, {126, 92}, 26, 8, Hex(0x2E7D6A), night);
    // Window glow.
    for (V p : {V(35.3f, 82), V(66.4f, 78.6f), V(101.7f, 79.2f)}) Fill(img, Circle(p, 6), Radial(p, 6, {{0, Hex(0xFFD24A, 0.5f)}, {1, Hex(0xFFD24A, 0)}}));
}

void Lake(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0xF8B8C8), Hex(0xB8E4E0), rng.Fork());
    Hill(img, {20, 76}, {50, 24}, Hex(0x9ED99F), pen);
    Hill(img, {120, 78}, {60, 28}, Hex(0x7CC47F), pen);
    // The flat meadow starts at y 70 and covers the lower parts of the two hills, so just their
    // tops rise behind the lake.
    Fill(img, Rect(0, 70, 144, 104), Hex(0x9ED99F));
    // The wobble takes the pen's seed, not a fork of rng, so it leaves the random sequence for the
    // glints and birds alone.
    Shape lake = Wobble(Ellipse({72, 86}, {62, 13}), 0.6f, 8, pen.seed);
    FillOutlined(img, lake, Linear({0, 74}, {0, 100}, {{0, Hex(0x6EC6D8)}, {1, Hex(0x3E8EBA)}}), Shade(Hex(0x3E8EBA), 0.7f), 1.3f);
    // Glints start between x 30 and 100 and are at most 18 long, so they end by 118, well within
    // the lake, which reaches about 134.
    for (int i = 0; i < 5; ++i) {
        float y = 80 + float(i) * 3.0f, x = rng.Range(30, 100);
        Fill(img, Capsule({x, y}, {x + rng.Range(8, 18), y}, 0.5f), Hex(0xFFFFFF), 0.6f);
    }
    LollipopTree(img, {12, 86}, 24, 7, Hex(0xF7B267), pen);
    LollipopTree(img, {136, 92}, 28, 9, Hex(0x5DBB63), pen);
    for (int i = 0; i < 5; ++i) Bird(img, {48 + float(i) * 11 + rng.Range(-3, 3), 22 + rng.Range(-6, 8)}, rng.Range(7, 11), Ink(), rng.Unit());
}

void WindmillField(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0xA8DCE8), Hex(0xFFF0C8), rng.Fork());
    Cloud(img, {30, 20}, 16, pen);
    Hill(img, {96, 112}, {90, 44}, Hex(0xF2D36B), pen);
    // Furrows of the ripe field.
    for (int i = 0; i < 6; ++i) {
        float y = 80 + float(i) * 5;
        // The clipping ellipse is 2 pixels smaller each way than the field's hill, which keeps the
        // furrows off its inked outline. Each furrow climbs 10 pixels from left to right.
        Fill(img, Intersect(Ellipse({96, 112}, {88, 42}), Capsule({10, y + 6}, {144, y - 4}, 0.6f)), Hex(0xD8A84A), 0.7f);
    }
    Hill(img, {10, 116}, {50, 26}, Hex(0x9ED99F), pen);
    Windmill(img, {96, 74}, 50, 0.4f, pen);
    Fence(img, 0, 52, 100, 10, Hex(0xFFF6E6), pen);
}

void RainbowRoad(Image& img, Rng& rng, const Pen& pen) {
    Sky(img, Hex(0xCFF0E4), Hex(0xF8D8E4), rng.Fork());
    Rgba bands[] = {Hex(0xF45B69), Hex(0xF7A24B), Hex(0xFFE27A), Hex(0x7CC47F), Hex(0x5BC0D8), Hex(0xA78BE0)};
    // Each ring is a circle with one 5 pixels smaller cut out, so its inner edge is the next
    // ring's outer edge: 64 to 59, then 59 to 54, down to 34. These are full circles; the hills
    // drawn next cover their lower parts.
    for (int i = 0; i < 6; ++i)
        Fill(img, Subtract(Circle({72, 96}, 64 - float(i) * 5), Circle({72, 96}, 59 - float(i) * 5)), bands[i], 0.9f);
    Hill(img, {30, 118}, {70, 34}, Hex(0x8FD19A), pen);
    Hill(img, {120, 120}, {60, 36}, Hex(0x6BBF77), pen);
    BrushStyle st{.width = 12, .taperStart = 0, .taperEnd = 0.95f, .bristles = 0.3f, .seed = rng.Fork()};
    // The path tapers towards its last point, (70, 80), where the house is then placed over the
    // end.
    Brush(img, Smooth({{80, 106}, {60, 96}, {84, 88}, {70, 80}}), st, Hex(0xF6E2B0));
    House(img, {70, 80}, 16, 18, kHouses[1], pen);
    LollipopTree(img, {24, 96}, 26, 8, Hex(0xF49AC1), pen);
    LollipopTree(img, {122, 98}, 22, 7, Hex(0x5DBB63), pen);
}
}  // namespace

Image PaintDreamPicture(int n, uint64_t seed) {
    using Painter = void (*)(Image&, Rng&, const Pen&);
    // These painters take a pen as a third argument, unlike those of the other galleries. n starts
    // at 1 and wraps after nine, so 10 gives DawnVillage again.
    static const Painter painters[] = {DawnVillage, Orchard, ChurchHill, BalloonDay, Meadow, NightVillage, Lake, WindmillField, RainbowRoad};
    Painter p = painters[(n - 1) % 9];
    return Framed(kGalleryWidth, kGalleryHeight, FrameStyle::Painted, seed, [&](Image& img) {
        Rng rng(seed);
        // The pen's seed is drawn before the painter starts, so it uses up the first fork. Moving
        // it would change the random draws that follow.
        p(img, rng, PenFor(rng.Fork()));
    });
}

}  // namespace artgen
