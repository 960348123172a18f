// The charcoal desert's gallery pictures: charcoal on grey paper, smudged, with one warm sun.
#include <cmath>

#include "frames.h"
#include "gallery.h"
#include "motifs.h"

namespace artgen {

using namespace motifs;

namespace {
const Rgba kPaper = Hex(0xB9B6AE), kChar = Hex(0x1C1C1E), kSun = Hex(0xF08A3A);

void Ground(Image& img, uint64_t seed) { Paper(img, kPaper, seed, 0.06f, 0.08f, 0.03f); }

// Smudge: blur the picture and mix it back, so strokes bleed into the paper.
void Smudge(Image& img, float radius, float amount) {
    // The blur goes into its own image, so the loop can overwrite img in place while still reading
    // unsoftened pixels. An amount of 0 keeps the picture and 1 replaces it with the blur.
    // Everything drawn so far is softened, paper included; strokes added later stay crisp.
    Image soft = Blur(img, radius);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = Mix(img.at(x, y), soft.at(x, y), amount);
}

// A figure drawn in charcoal: a rubbed tone, smudged, then a grainy contour.
void Drawn(Image& img, const Shape& s, float tone, Rng& rng) {
    // The contour goes over the tone and is wobbled with a separate seed, so it strays slightly
    // from the rubbed area like a hand-drawn line. Nothing is blurred here: callers get the smudge
    // from their own Smudge call near the end.
    Rubbed(img, s, kChar, 0.6f, rng.Fork(), tone);
    Rubbed(img, Edge(Wobble(s, 0.6f, 5, rng.Fork()), 2.2f), kChar, 0.45f, rng.Fork(), 0.95f);
}

void DuneLines(Image& img, Rng& rng, int lines, float top, float tone) {
    for (int i = 0; i < lines; ++i) {
        // Lines are 10 pixels apart from the top down, so nearer ones overlap farther ones. Points
        // run from x -2 to 142 in steps of 9.
        float y = top + float(i) * 10;
        std::vector<V> pts;
        float ph = rng.Range(0, 6.28f), amp = rng.Range(3, 7);
        for (int k = 0; k <= 16; ++k) pts.push_back({float(k) * 9 - 2, y + std::sin(float(k) * 0.45f + ph) * amp});
        Brush(img, pts, {.width = rng.Range(2.5f, 4.5f), .taperStart = 0.05f, .taperEnd = 0.1f, .grain = 0.6f, .jitter = 0.5f, .soft = 1.5f, .seed = rng.Fork()}, kChar, tone);
        // The shadow under each crest, rubbed and smudged.
        Shape below = Intersect(Dunes(144, 104, y + 2, amp, rng.Fork(), 1.0f), Rect(0, y - 10, 144, y + 8));
        // The rubbed shape is clipped to a strip from 10 above to 8 below the line's y, which
        // stops the tone of one dune from flooding the rest of the sheet. A line tone of 0.9 gives
        // a shadow tone of 0.315.
        Rubbed(img, below, kChar, 0.8f, rng.Fork(), tone * 0.35f);
    }
}

// The glow reaches twice the radius and fades to zero opacity there, so it shows no rim. The grain
// seed is fixed at 5 and no Rng is passed, so adding or moving a sun leaves the painter's random
// sequence unchanged.
void WarmSun(Image& img, V c, float r) {
    Fill(img, Circle(c, r * 2), Radial(c, r * 2, {{0, WithAlpha(kSun, 0.45f)}, {1, WithAlpha(kSun, 0)}}));
    Rubbed(img, Circle(c, r), kSun, 0.3f, 5, 1);
}

void SunDunes(Image& img, Rng& rng) {
    Ground(img, rng.Fork());
    WarmSun(img, {100, 30}, 12);
    DuneLines(img, rng, 6, 48, 0.9f);
    Smudge(img, 1.5f, 0.5f);
}

void CamelSketch(Image& img, Rng& rng) {
    Ground(img, rng.Fork());
    DuneLines(img, rng, 2, 82, 0.7f);
    Drawn(img, Camel({70, 86}, 62), 0.55f, rng);
    Smudge(img, 1.2f, 0.4f);
    // Drawn after the smudge so that the ground line under the camel keeps its grain.
    Brush(img, {{30, 87}, {110, 88}}, {.width = 3, .grain = 0.7f, .soft = 2, .seed = rng.Fork()}, kChar, 0.6f);
}

void HoundSketch(Image& img, Rng& rng) {
    Ground(img, rng.Fork());
    Rubbed(img, Rect(0, 0, 144, 104), kChar, 0.9f, rng.Fork(), 0.25f);
    DuneLines(img, rng, 2, 80, 0.8f);
    Drawn(img, Hound({66, 88}, 58), 0.9f, rng);
    // Both eyes are placed by hand to suit the hound's position and size above; if the hound
    // moves, they must move with it.
    for (V e : {V(112, 30)}) Fill(img, Circle(e, 2), kSun);
    Fill(img, Circle({108, 30}, 2.2f), kSun);
    Smudge(img, 1.0f, 0.35f);
}

void Moonlit(Image& img, Rng& rng) {
    Ground(img, rng.Fork());
    Rubbed(img, Rect(0, 0, 144, 70), kChar, 0.5f, rng.Fork(), 0.7f);
    // The sky is smudged hard before the moon is drawn, so the disc gets just the light smudge at
    // the end and keeps its shape.
    Smudge(img, 3, 0.7f);
    Fill(img, Circle({40, 26}, 9), Hex(0xE4E0D6));
    DuneLines(img, rng, 4, 66, 0.9f);
    Smudge(img, 1, 0.3f);
}

void Footprints(Image& img, Rng& rng) {
    Ground(img, rng.Fork());
    DuneLines(img, rng, 2, 30, 0.6f);
    for (int i = 0; i < 9; ++i) {
        float t = float(i) / 8.0f;
        // The trail recedes as t goes from 0 to 1: the first print is at (20, 96) with size 5, the
        // last near (122, 46) with size 2. Odd prints shift right by 3 and even ones left by 3.
        V p(20 + t * 110 + std::sin(t * 5) * 8, 96 - t * 50);
        float s = 5 - t * 3;
        Rubbed(img, Ellipse(p + V(i % 2 ? 3.0f : -3.0f, 0), {s * 0.6f, s}, 0.9f), kChar, 0.5f, rng.Fork(), 0.85f);
    }
    WarmSun(img, {124, 14}, 6);
    Smudge(img, 1.2f, 0.4f);
}

void Tents(Image& img, Rng& rng) {
    Ground(img, rng.Fork());
    WarmSun(img, {26, 60}, 9);
    DuneLines(img, rng, 3, 70, 0.7f);
    Drawn(img, Tent({78, 78}, 40), 0.45f, rng);
    Drawn(img, Tent({118, 76}, 22), 0.3f, rng);
    Brush(img, {{78, 38}, {78, 28}}, {.width = 2, .grain = 0.5f, .seed = rng.Fork()}, kChar);
    Smudge(img, 1.2f, 0.35f);
}

void Skull(Image& img, Rng& rng) {
    Ground(img, rng.Fork());
    DuneLines(img, rng, 3, 66, 0.6f);
    Shape skull = Subtract(Union(Ellipse({72, 58}, {26, 20}), RoundRect({72, 78}, {14, 8}, 4)),
                           Union({Circle({62, 60}, 7), Circle({82, 60}, 7), Polygon({{72, 66}, {68, 74}, {76, 74}})}));
    Fill(img, skull, Hex(0xDAD6CC));
    // The eye and nose holes are cut out of the shape, so the contour runs round them too. The
    // horns that follow are one curve mirrored about x = 72 by side.
    Drawn(img, skull, 0.12f, rng);
    for (float side : {-1.0f, 1.0f})
        Brush(img, Smooth({{72 + side * 22, 50}, {72 + side * 40, 40}, {72 + side * 46, 24}}), {.width = 5, .taperStart = 0.05f, .taperEnd = 0.9f, .grain = 0.4f, .seed = rng.Fork()}, kChar, 0.8f);
    Smudge(img, 1.0f, 0.3f);
}

void RisingDunes(Image& img, Rng& rng) {
    Ground(img, rng.Fork());
    // Contour drawings of dunes rising out of the paper, the near ones darkest.
    for (int i = 0; i < 5; ++i) {
        // The first dune has y 30 and tone 0.3, the last y 90 and tone 0.9. The body is rubbed at
        // 0.3 of that tone, so earlier contours still show through the dunes in front.
        float y = 30 + float(i) * 15, tone = 0.3f + float(i) * 0.15f;
        Shape d = Dunes(144, 104, y, 8, rng.Fork(), 0.8f + float(i) * 0.3f);
        Rubbed(img, d, kChar, 0.85f, rng.Fork(), tone * 0.3f);
        Rubbed(img, Edge(d, 2.4f), kChar, 0.5f, rng.Fork(), tone + 0.2f);
    }
    WarmSun(img, {110, 20}, 7);
    Smudge(img, 1.5f, 0.45f);
}
}  // namespace

Image PaintCharcoalPicture(int n, uint64_t seed) {
    using Painter = void (*)(Image&, Rng&);
    // n is 1-based and wraps after eight pictures, so 9 gives SunDunes again. Adding a painter
    // means changing the 8 in the lambda as well, and the order here decides which number shows
    // which picture.
    static const Painter painters[] = {SunDunes, CamelSketch, HoundSketch, Moonlit, Footprints, Tents, Skull, RisingDunes};
    return Framed(kGalleryWidth, kGalleryHeight, FrameStyle::Charcoal, seed, [&](Image& img) {
        Rng rng(seed);
        painters[(n - 1) % 8](img, rng);
    });
}

}  // namespace artgen
