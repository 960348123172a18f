// The first level's pictures: standing drawings, ground and hill textures, the level's end, the
// item on its stand, the enemy's flipbooks, and the inventory's interface pieces.
#include <cmath>

#include "dream.h"
#include "frames.h"
#include "gallery.h"
#include "noise.h"
#include "outputs.h"

namespace artgen {

using namespace dream;
using Json = nlohmann::ordered_json;

namespace {
// In pixels of the picture, so a drawing shown at 32 pixels per unit gets an outline an eighth of
// a unit wide. Small or pale drawings such as the flowers and clouds set up a pen of their own
// instead.
constexpr float kBillboardLine = 4.0f;

Pen BigPen(uint64_t seed) { return {Ink(), kBillboardLine, seed, 1.6f}; }

// A drawing on a transparent ground, ready to stand in the world.
Image Cutout(int w, int h, const std::function<void(Image&)>& draw) {
    // The draw callback runs before this function returns, so callers may capture their locals by
    // reference.
    Image img(w, h);
    draw(img);
    // The faintest fringe of a glow would show as a box edge; clear it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img.at(x, y).a < 3.0f / 255.0f) img.at(x, y) = {};
    // This has to come after the clearing loop, which writes zero colour as well as zero alpha and
    // would undo the bleeding in those pixels.
    BleedColour(img);
    return img;
}

// The pivot is the middle of the bottom edge, so a picture placed at ground height stands on it.
// World size is pixels divided by pixelsPerUnit: a 128 by 192 tree at 32 is 4 by 6 units.
Json Standing(float pixelsPerUnit) { return {{"pivot", {0.5, 0.0}}, {"pixelsPerUnit", pixelsPerUnit}}; }

// Queues a picture without drawing it. The make function is stored and runs later with the seed it
// is handed, so whatever it captures must outlive the caller: capture by value, or refer to
// something that lasts.
void AddLevel0(std::vector<Output>& out, std::string path, std::string kind, int w, int h, std::function<Image(uint64_t)> make,
         Json info = Json::object()) {
    Output o{"level0/" + std::move(path), std::move(kind), w, h, std::move(make)};
    o.info = std::move(info);
    out.push_back(std::move(o));
}

// Flat painted colour with soft brush marks, tileable.
Image PaintedGround(int size, Rgba base, uint64_t seed, float contrast) {
    // Strokes go down on this flat coat first. The paper texture is made separately on a second
    // image and multiplied in at the end, so the blur softens the strokes and leaves the paper
    // crisp.
    Image img(size, size, base);
    Rng rng(seed);
    for (int i = 0; i < 70; ++i) {
        V a(rng.Range(0, float(size)), rng.Range(0, float(size)));
        // About seven strokes in ten lie within half a radian of horizontal. The rest are turned a
        // further 1.2 radians, which puts them between 0.7 and 1.7, roughly upright.
        float ang = rng.Range(-0.5f, 0.5f) + (rng.Chance(0.3f) ? 1.2f : 0.0f), len = rng.Range(18, 46);
        V d(std::cos(ang), std::sin(ang));
        // The midpoint is pushed up to 4 pixels sideways, so the stroke bows slightly.
        V mid = a + d * (len / 2) + V(-d.y, d.x) * rng.Range(-4, 4);
        // With wrap on, a stroke that leaves one edge carries on at the opposite one; without it
        // the tile would show seams.
        BrushStyle st{.width = rng.Range(6, 14), .bristles = 0.6f, .dry = 0.25f, .soft = 2.5f, .wrap = true, .seed = rng.Fork()};
        // Light and dark strokes are equally likely, so the overall tone stays near base. A
        // contrast of 0.06 gives factors of 1.06 and 0.94.
        Rgba c = Shade(base, rng.Chance(0.5f) ? 1 + contrast : 1 - contrast);
        Brush(img, Smooth({a, mid, a + d * len}, 6), st, c, rng.Range(0.25f, 0.5f));
    }
    Image soft = Blur(img, 0.6f, true);
    Image out(size, size);
    Paper(out, base, seed + 1, 0.04f, 0.025f, 0.0f, true);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba& m = soft.at(x, y);
            // The paper was painted on base, so its red divided by base's red is the texture's
            // brightness there: 0.57 over 0.60 gives 0.95, which darkens the stroke colour by 5
            // percent in all three channels. The floor avoids dividing by zero for a base without
            // red.
            float k = out.at(x, y).r / std::max(base.r, 1e-3f);
            out.at(x, y) = {m.r * k, m.g * k, m.b * k, 1};
        }
    return out;
}

Image Tree(uint64_t seed, Rgba canopy, float heightFrac, float radiusFrac, bool twin) {
    return Cutout(128, 192, [&](Image& img) {
        Pen pen = BigPen(seed);
        float r = 128 * radiusFrac;
        if (twin) {
            // The smaller, darker tree is drawn first so that the main one overlaps it and it
            // reads as standing behind.
            LollipopTree(img, {52, 193}, 190 * heightFrac * 0.75f, r * 0.7f, Shade(canopy, 0.9f), pen);
            // Changes the seed so that the second tree does not repeat the first one's
            // irregularities. The tuft below uses the changed seed too.
            pen.seed ^= 7;
            LollipopTree(img, {72, 193}, 190 * heightFrac, r * 0.8f, canopy, pen);
        } else {
            LollipopTree(img, {64, 193}, 190 * heightFrac, r, canopy, pen);
        }
        // A tuft of grass at the foot.
        Bush(img, {64, 194}, 40, 10, Hex(0x7CC47F), pen);
    });
}

Image HouseCutout(uint64_t seed, const HouseLook& look, float wFrac, float hFrac) {
    return Cutout(192, 192, [&](Image& img) { House(img, {96, 193}, 192 * wFrac, 190 * hFrac, look, BigPen(seed)); });
}

// The item as it stands in the world: a framed picture on an easel, its rim glowing.
Image ItemOnStand(uint64_t seed, const Image* picture) {
    // Paints from back to front: legs, glow, picture, outline, ledge. A null picture is allowed
    // and gives a small painted landscape as a placeholder.
    return Cutout(128, 160, [&](Image& img) {
        Pen pen = BigPen(seed);
        pen.wobble = 0.8f;
        Rgba wood = Hex(0x9A6238);
        // Easel legs behind the picture.
        FillOutlined(img, Capsule({40, 156}, {56, 60}, 4), wood, pen.ink, 3);
        FillOutlined(img, Capsule({88, 156}, {72, 60}, 4), wood, pen.ink, 3);
        FillOutlined(img, Capsule({64, 150}, {64, 50}, 3.5f), Shade(wood, 0.8f), pen.ink, 3);
        Image frame;
        // The picture is squeezed to 100 by 75 whatever its own proportions, so one that is not
        // 4:3 comes out distorted.
        if (picture) {
            frame = Resize(*picture, 100, 75);
        } else {
            frame = Framed(100, 75, FrameStyle::Painted, seed, [&](Image& in) {
                Sky(in, SkyPink(), SkyTeal(), seed);
                Hill(in, {20, 62}, {50, 22}, Hex(0x9ED99F), {Ink(), 1.2f, seed, 0.4f});
                Hill(in, {70, 66}, {50, 26}, Hex(0x7CC47F), {Ink(), 1.2f, seed, 0.4f});
                LollipopTree(in, {56, 48}, 26, 8, Hex(0xF49AC1), {Ink(), 1.2f, seed, 0.4f});
            });
        }
        // The glow gets a layer of its own so that it follows this rectangle and not the easel
        // legs already on img. The rectangle spans 10 to 118 by 12 to 95, 4 pixels beyond the
        // picture on each side.
        Image glow(128, 160);
        Fill(glow, RoundRect({64, 53.5f}, {54, 41.5f}, 6), Hex(0xFFF4B0));
        GlowAlpha(glow, 7, Hex(0xFFE46A), 1.6f);
        img.Composite(glow, 0, 0, 0.85f);
        // The offset 14 centres the 100 pixel picture on the 128 pixel canvas. The outline's
        // corners below are this offset plus the picture's size, so the three must change
        // together.
        img.Composite(frame, 14, 16);
        Outline(img, Rect(14, 16, 114, 91), 3, pen.ink);
        // The ledge it rests on.
        FillOutlined(img, RoundRect({64, 95}, {40, 4}, 2), wood, pen.ink, 2.5f);
    });
}

Image EndGate(uint64_t seed) {
    // Painted from back to front: the light and rays first, then the legs, and the frame over both
    // so that it hides their edges. The light's rectangle is the same as the frame's opening, 128
    // ± 80 by 140 ± 100.
    return Cutout(256, 320, [&](Image& img) {
        Pen pen = BigPen(seed);
        Rgba gold = Hex(0xF2B83A);
        // Light inside the frame, brightest at its middle, half seen through.
        Fill(img, Rect(48, 40, 208, 240), Radial({128, 140}, 130, {{0, Hex(0xFFFFFF, 0.85f)}, {0.5f, Hex(0xFFF0B8, 0.55f)}, {1, Hex(0x9AE8E0, 0.25f)}}));
        // Rays.
        for (int i = 0; i < 10; ++i) {
            // Ten rays, a tenth of a turn apart.
            float a = float(i) / 10.0f * 6.283f;
            V d(std::cos(a), std::sin(a));
            // Each ray is a triangle from the light's centre, 32 pixels wide at its far end and
            // clipped to the opening. The opening's corners are about 128 pixels from the centre,
            // so a length of 180 reaches past the edge in whatever direction the ray points.
            Fill(img, Intersect(Rect(48, 40, 208, 240), Polygon({{128, 140}, V(128, 140) + d * 180.0f + V(-d.y, d.x) * 16.0f, V(128, 140) + d * 180.0f - V(-d.y, d.x) * 16.0f})),
                 Hex(0xFFFFFF), 0.22f);
        }
        // Legs on the ground.
        FillOutlined(img, Polygon({{56, 262}, {78, 262}, {70, 322}, {50, 322}}), Shade(gold, 0.7f), pen.ink, pen.line);
        FillOutlined(img, Polygon({{178, 262}, {200, 262}, {206, 322}, {186, 322}}), Shade(gold, 0.7f), pen.ink, pen.line);
        // The great frame.
        Shape outer = Wobble(RoundRect({128, 140}, {104, 124}, 10), 1.5f, 30, seed);
        Shape inner = RoundRect({128, 140}, {80, 100}, 4);
        Shape ring = Subtract(outer, inner);
        FillOutlined(img, ring, Linear({0, 16}, {0, 264}, {{0, Hex(0xFFD866)}, {1, Hex(0xD9902A)}}), pen.ink, pen.line);
        Outline(img, inner, pen.line, pen.ink);
        Fill(img, Subtract(Grow(outer, -12), Grow(inner, 12)), Shade(gold, 0.85f), 0.0f);
        // A thin darker line near the middle of the band, drawn before the jewels so that they sit
        // on top of it.
        Outline(img, Grow(inner, 11), 2.5f, Shade(gold, 0.6f));
        // Ornaments: scallops and round jewels.
        Rgba jewels[] = {Hex(0xF45B69), Hex(0x5BC0BE), Hex(0xA78BE0), Hex(0x7CC47F)};
        int k = 0;
        // Seven jewels along the top and seven along the bottom, centred in the band at 12 pixels
        // from its outer edge. The shift of 2 in the colour index keeps facing jewels different.
        for (float x = 44; x <= 212; x += 28, ++k) {
            FillOutlined(img, Circle({x, 28}, 7), jewels[k % 4], pen.ink, 3);
            FillOutlined(img, Circle({x, 252}, 7), jewels[(k + 2) % 4], pen.ink, 3);
        }
        // k carries on from 7, so the sides start at the fourth colour instead of repeating the
        // top row's order. Here the shift is 1, which again keeps facing jewels different.
        for (float y = 56; y <= 228; y += 28, ++k) {
            FillOutlined(img, Circle({36, y}, 6), jewels[k % 4], pen.ink, 3);
            FillOutlined(img, Circle({220, y}, 6), jewels[(k + 1) % 4], pen.ink, 3);
        }
        // A crest on top.
        FillOutlined(img, Wobble(Circle({128, 16}, 15), 1, 10, seed), gold, pen.ink, pen.line);
        FillOutlined(img, Polygon({{120, 20}, {128, 6}, {136, 20}}), Hex(0xFFF6D0), pen.ink, 2);
    });
}

// The enemy: a scribbled ink creature. phase runs once round a walk cycle; death 0..1 unravels it.
Image Enemy(uint64_t seed, int frame, float phase, float death) {
    // The same code draws both flipbooks: walking varies phase with death at 0, dying varies death
    // with phase at 0. Paint order matters: the puddle and legs go under the body, the arms and
    // face over it.
    Image img(128, 128);
    Rng rng(seed + uint64_t(frame) * 977);  // the scribble boils from frame to frame
    Rgba ink = Hex(0x140A1C), hot = Hex(0xFF2E7A);
    float alive = 1 - death;
    // Two bobs of 3 pixels for one walk cycle, dying away as death rises.
    float bob = std::sin(phase * 6.283f * 2) * 3 * alive;
    // y grows downward, so death lowers the body by up to 26 pixels towards the puddle while the
    // radius below shrinks from 34 to 15.3.
    V body(64, 62 + bob + death * 26);
    float r = 34 * (1 - 0.55f * death);
    // As it dies it melts into a puddle of ink.
    if (death > 0) {
        // Seeded without the frame number, so the puddle's edge keeps its character as it spreads
        // while the body above keeps boiling.
        Shape puddle = Wobble(Ellipse({64, 118}, V(12 + 40 * death, 3 + 6 * death)), 1.5f, 8, seed);
        Fill(img, puddle, ink);
        Fill(img, Ellipse({58, 116}, V(4 + 10 * death, 1 + 1.5f * death)), hot, 0.7f);
    }
    // Legs: four spindly strokes stepping in pairs.
    if (death < 0.6f) {
        for (int i = 0; i < 4; ++i) {
            float side = i < 2 ? -1.0f : 1.0f, pair = float(i % 2);
            // The offsets are 0 and 0.5 for the left legs and 0.25 and 0.75 for the right ones, so
            // the four are spread evenly round the cycle.
            float step = std::sin((phase + pair * 0.5f + (side > 0 ? 0.25f : 0)) * 6.283f);
            V hip = body + V(side * (8 + pair * 10), r * 0.7f);
            // The foot rests at y 124 while step is positive and lifts by up to 7 pixels while it
            // is negative, so it slides one way along the ground and returns through the air.
            V foot(hip.x + side * 8 + step * 12, 124 - std::max(0.0f, -step) * 7);
            // Pushing the midpoint outward and up bends the leg like a spider's.
            V knee = (hip + foot) * 0.5f + V(side * 10, -6);
            BrushStyle st{.width = 5, .taperStart = 0.05f, .taperEnd = 0.15f, .jitter = 0.6f, .seed = rng.Fork()};
            Brush(img, Smooth({hip, knee, foot}, 6), st, ink, 1 - death);
            Fill(img, Ellipse(foot + V(side * 3, 0), {6, 3}), ink, 1 - death);
        }
    }
    // The body: a dark blob wrapped in scribbled loops that fly off as it dies.
    Fill(img, Wobble(Circle(body, r), 3, 12, seed + uint64_t(frame)), ink, alive * 0.9f + 0.1f);
    int loops = 26;
    for (int i = 0; i < loops; ++i) {
        // A loop covers between about 0.4 and 0.9 of a turn, in either direction, so the scribble
        // is made of open arcs.
        float a0 = rng.Range(0, 6.283f), spin = rng.Range(2.5f, 5.5f) * (rng.Chance(0.5f) ? 1.0f : -1.0f);
        float rr = r * rng.Range(0.5f, 1.15f);
        V off(rng.Range(-6, 6), rng.Range(-6, 6));
        // Zero while alive. As death rises the loop moves outward along its starting angle, by 20
        // to 60 pixels at full death.
        V fly = V(std::cos(a0), std::sin(a0)) * (death * rng.Range(20, 60));
        std::vector<V> loop;
        for (int k = 0; k <= 14; ++k) {
            float a = a0 + spin * float(k) / 14.0f;
            loop.push_back(body + off + fly + V(std::cos(a) * rr, std::sin(a) * rr * 0.9f));
        }
        BrushStyle st{.width = rng.Range(1.6f, 3.2f), .taperStart = 0.1f, .taperEnd = 0.3f, .jitter = 0.5f, .seed = rng.Fork()};
        // Loops 0, 7, 14 and 21 are hot, the rest ink. They fade to a fifth at most, so scraps
        // remain after the arms have gone.
        Brush(img, loop, st, i % 7 == 0 ? hot : ink, (1 - death * 0.8f));
    }
    // Arms: two whipping strands.
    for (float side : {-1.0f, 1.0f}) {
        // The arms swing half a cycle apart, one up while the other is down.
        float swing = std::sin((phase + (side > 0 ? 0.5f : 0)) * 6.283f) * 10 * alive;
        V sh = body + V(side * r * 0.85f, -4);
        std::vector<V> arm = Smooth({sh, sh + V(side * 16, -10 + swing), sh + V(side * 24, 6 + swing), sh + V(side * 30 + swing * 0.3f, -2 + swing)}, 6);
        BrushStyle st{.width = 4, .taperStart = 0.02f, .taperEnd = 0.8f, .jitter = 0.4f, .seed = rng.Fork()};
        // The drop comes on top of the body's own sinking, so the arms sag away from the
        // shoulders.
        for (V& p : arm) p += V(0, death * 30);
        Brush(img, arm, st, ink, alive);
    }
    // Eyes and mouth: the brightest marks on the darkest shape.
    if (death < 0.85f) {
        float open = 1 - death;
        for (float side : {-1.0f, 1.0f}) {
            V e = body + V(side * 12, -8);
            Fill(img, Ellipse(e, V(9, 10 * open)), Hex(0xFFFFFF));
            // The pupil slides 2 pixels to either side over a cycle. The black centre below
            // repeats the same offset and must keep to it.
            Fill(img, Circle(e + V(side * 1.5f + std::sin(phase * 6.283f) * 2, 1.5f), 4.2f * open), hot);
            Fill(img, Circle(e + V(side * 1.5f + std::sin(phase * 6.283f) * 2, 1.5f), 2 * open), Hex(0x000000));
        }
        std::vector<V> teeth;
        // Nine points 3.5 pixels apart, with the odd ones lower, make a zigzag. Its depth shrinks
        // with open, so the mouth flattens as the creature dies.
        for (int k = 0; k <= 8; ++k) teeth.push_back(body + V(-14 + float(k) * 3.5f, 12 + (k % 2 ? 5.0f : 0.0f) * open));
        BrushStyle st{.width = 2.2f, .taperStart = 0.05f, .taperEnd = 0.05f, .seed = 5};
        Brush(img, teeth, st, Hex(0xFFFFFF), open);
    }
    // A hot rim, so it reads against any sky or fog.
    GlowAlpha(img, 2.5f, hot, 0.9f * (1 - death));
    BleedColour(img);
    return img;
}

// Calls frameAt once for each cell and expects a picture of cell by cell pixels back; a larger one
// would spill into its neighbours.
Image Sheet(int columns, int rows, int cell, const std::function<Image(int)>& frameAt) {
    // Frame i sits at column i % columns and row i / columns counted from the bottom, as the
    // flipbook's texture offsets count.
    Image sheet(columns * cell, rows * cell);
    for (int i = 0; i < columns * rows; ++i) {
        int c = i % columns, rFromBottom = i / columns;
        // Image rows count from the top, so the row is flipped. In a 4 by 2 sheet of 128 pixel
        // cells, frame 1 lands at (128, 128) in the lower row and frame 5 at (128, 0) in the upper
        // one.
        sheet.Composite(frameAt(i), c * cell, (rows - 1 - rFromBottom) * cell);
    }
    BleedColour(sheet);
    return sheet;
}

// The columns and rows must match those given to Sheet, or the flipbook will cut the cells
// wrongly. Eight frames at 10 a second last 0.8 seconds.
Json SheetInfo(int columns, int rows, int frames, float fps) {
    return {{"columns", columns}, {"rows", rows}, {"frames", frames}, {"framesPerSecond", fps},
            {"order", "row by row from the bottom-left cell"}, {"pivot", {0.5, 0.0}}, {"pixelsPerUnit", 64}};
}
// Drawings that turn to face the camera: a windmill for the hilltops, a striped balloon drifting over
// the meadow, the low dawn sun.
void AddSkyAndHillDrawings(std::vector<Output>& out) {
    AddLevel0(out, "windmill.png", "billboard", 192, 208, [](uint64_t s) {
        return Cutout(192, 208, [&](Image& img) { Windmill(img, {96, 210}, 140, 0.4f, BigPen(s)); });
    }, Standing(32));
    // Balloon and sun hang in the air, so they pivot about their middle instead of the bottom
    // edge.
    AddLevel0(out, "balloon.png", "billboard", 128, 192, [](uint64_t s) {
        return Cutout(128, 192, [&](Image& img) { Balloon(img, {64, 70}, 48, BigPen(s)); });
    }, {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 24}});
    // At 4 pixels per unit the picture is 32 units across, large enough to be set far away. The
    // drawing takes no seed, so the parameter is left unnamed.
    AddLevel0(out, "sun.png", "billboard", 128, 128, [](uint64_t) {
        return Cutout(128, 128, [&](Image& img) { Sun(img, {64, 64}, 26, Hex(0xFFE6A8)); });
    }, {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 4}});
}
}  // namespace

void AddLevel0Outputs(std::vector<Output>& out) {
    // Remembers where this level's pictures start, so the atlas step at the end leaves alone what
    // other callers added before.
    const size_t level0Begin = out.size();
    // The colours, heights and radii are matched by index, so a further tree needs an entry in
    // each array as well as a higher loop bound.
    Rgba canopies[] = {Hex(0x5DBB63), Hex(0xF49AC1), Hex(0xF7B267), Hex(0x3FA46A)};
    float heights[] = {0.92f, 0.8f, 0.86f, 0.95f}, radii[] = {0.44f, 0.4f, 0.46f, 0.36f};
    // The lambda copies the arrays, which is needed because it runs after this function has
    // returned. The last tree is the twin.
    for (int i = 0; i < 4; ++i)
        AddLevel0(out, "tree_" + std::to_string(i + 1) + ".png", "billboard", 128, 192,
            [=](uint64_t s) { return Tree(s, canopies[i], heights[i], radii[i], i == 3); }, Standing(32));
    Rgba bushes[] = {Hex(0x6CC070), Hex(0x9BCB5A)};
    for (int i = 0; i < 2; ++i)
        AddLevel0(out, "bush_" + std::to_string(i + 1) + ".png", "billboard", 128, 80, [=](uint64_t s) {
            return Cutout(128, 80, [&](Image& img) { Bush(img, {64, 82}, 116, 44, bushes[i], BigPen(s)); });
        }, Standing(32));
    Rgba petals[] = {Hex(0xFFFFFF), Hex(0xF49AC1), Hex(0xB9A3F0)};
    for (int i = 0; i < 3; ++i)
        AddLevel0(out, "flower_" + std::to_string(i + 1) + ".png", "billboard", 48, 64, [=](uint64_t s) {
            return Cutout(48, 64, [&](Image& img) { Flower(img, {24, 65}, 44, petals[i], {Ink(), 2.2f, s, 0.6f}); });
        }, Standing(32));
    for (int i = 0; i < 3; ++i)
        AddLevel0(out, "cloud_" + std::to_string(i + 1) + ".png", "billboard", 256, 128, [=](uint64_t s) {
            // The three clouds shrink from 86 to 76 to 66, and are outlined in a soft mauve in
            // place of the ink.
            return Cutout(256, 128, [&](Image& img) { Cloud(img, {128, 84}, 86 - float(i) * 10, {Hex(0xC89AB0), 4, s, 2}); });
        }, {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 16}});
    HouseLook looks[] = {
        {Hex(0xFFF3E0), Hex(0xE0645C), Hex(0x5E7FC0), Hex(0xFFD56B), true, 1},
        {Hex(0xFCE1A8), Hex(0x7E6CC4), Hex(0xC0504A), Hex(0xFFF1B0), true, 1},
        {Hex(0xD7EEF2), Hex(0xF08A4B), Hex(0x4E8A5A), Hex(0xFFD56B), false, 1},
        {Hex(0xF9D0DA), Hex(0x4FA3A5), Hex(0x7A4A3A), Hex(0xFFE38A), true, 1},
        {Hex(0xE8F0C8), Hex(0xD8507A), Hex(0x5A4A8A), Hex(0xFFD56B), true, 1},
    };
    // Widths and heights as fractions of the canvas, matched by index with looks.
    float hw[] = {0.7f, 0.55f, 0.8f, 0.62f, 0.5f}, hh[] = {0.8f, 0.9f, 0.7f, 0.85f, 0.95f};
    for (int i = 0; i < 5; ++i)
        AddLevel0(out, "house_" + std::to_string(i + 1) + ".png", "billboard", 192, 192,
            [=](uint64_t s) { return HouseCutout(s, looks[i], hw[i], hh[i]); }, Standing(32));
    AddLevel0(out, "church.png", "billboard", 192, 320,
        [](uint64_t s) { return Cutout(192, 320, [&](Image& img) { Church(img, {100, 322}, 150, 296, BigPen(s)); }); }, Standing(24));
    AddSkyAndHillDrawings(out);
    AddLevel0(out, "fence.png", "billboard", 256, 64, [](uint64_t s) {
        return Cutout(256, 64, [&](Image& img) { Fence(img, 0, 256, 66, 62, Hex(0xFFF6E6), {Ink(), 3, s, 0.8f}); });
    }, Standing(32));
    AddLevel0(out, "end_gate.png", "billboard", 256, 320, EndGate, Standing(32));
    AddLevel0(out, "item_stand.png", "billboard", 128, 160, [](uint64_t s) { return ItemOnStand(s, nullptr); }, Standing(64));
    // The lambdas below hold this by reference, so the list that ArtGroups returns must outlive
    // the outputs.
    const ArtGroup& first = ArtGroups()[0];
    for (int n = 1; n <= first.count; ++n)
        AddLevel0(out, "item_" + std::to_string(n) + ".png", "billboard", 128, 160, [n, &first](uint64_t s) {
            // Seeded from the item's file name and the default seed, not from s, so the painting
            // on the stand stays the same when the pictures are drawn with another seed.
            Image pic = first.paint(n, SeedOf(ItemFile(first, n), kDefaultSeed));
            return ItemOnStand(s, &pic);
        }, {{"pivot", {0.5, 0.0}}, {"pixelsPerUnit", 64}, {"item", ItemId(first, n)}});
    // The phase stops at 7/8, because a frame at 1 would repeat frame 0 and make the loop stutter.
    AddLevel0(out, "enemy_walk.png", "sheet", 512, 256, [](uint64_t s) {
        return Sheet(4, 2, 128, [s](int i) { return Enemy(s, i, float(i) / 8.0f, 0); });
    }, SheetInfo(4, 2, 8, 10));
    // Death goes from 0 to 0.875, so the last frame still holds a shrunken blob over the puddle
    // and not an empty cell.
    AddLevel0(out, "enemy_death.png", "sheet", 512, 256, [](uint64_t s) {
        return Sheet(4, 2, 128, [s](int i) { return Enemy(s, i, 0, float(i) / 8.0f); });
    }, SheetInfo(4, 2, 8, 10));

    // Ground and hills: flat painted colour with a soft brush texture, tileable.
    struct Ground {
        const char* name;
        uint32_t colour;
        float contrast;
    };
    // Each lambda copies its g, since the loop variable is gone by the time the picture is drawn.
    // The names are string literals, so the copied pointer stays valid.
    for (Ground g : {Ground{"ground_grass.png", 0x9ED99F, 0.06f}, Ground{"hill_green.png", 0x7CC47F, 0.07f},
                     Ground{"hill_yellow.png", 0xD6E08A, 0.06f}, Ground{"hill_teal.png", 0x6FC2B0, 0.07f},
                     Ground{"path.png", 0xF3DFB0, 0.05f}})
        AddLevel0(out, g.name, "texture", 128, 128, [g](uint64_t s) { return PaintedGround(128, Hex(g.colour), s, g.contrast); },
            {{"tileable", true}});
    AddLevel0(out, "sky.png", "texture", 16, 256, [](uint64_t s) {
        Image img(16, 256);
        // The gradient runs from the top, y 0, to the bottom. Nothing but the grain varies
        // sideways, so a strip 16 pixels wide is enough.
        FillAll(img, Linear({0, 0}, {0, 256}, {{0, Hex(0x5FB8B8)}, {0.45f, SkyTeal()}, {0.8f, SkyPink()}, {1, Hex(0xFFE0C8)}}));
        Grain(img, s, 0.01f);
        return img;
    }, {{"tileable", "horizontal"}});
    AddLevel0(out, "far_hills.png", "billboard", 512, 128, [](uint64_t s) {
        return Cutout(512, 128, [&](Image& img) {
            Rgba cols[] = {Hex(0xA8D8C8), Hex(0x90CDB0), Hex(0x7CC49A)};
            // Painted from the farthest layer to the nearest, each lower than the one before.
            for (int layer = 0; layer < 3; ++layer) {
                Rng rng(s + uint64_t(layer));
                // Starts and ends 64 pixels outside the strip, so hills also rise across both
                // edges.
                for (float x = -64; x < 576; x += rng.Range(70, 120)) {
                    float rx = rng.Range(60, 110), ry = rng.Range(30, 60) - float(layer) * 6;
                    // The centre lies below the strip, so just the top of the ellipse shows. For a
                    // rolled height of 50 the crest is at y 68 in the first layer and about 106 in
                    // the third, where ry is 38.
                    V c(x, 128 + ry * 0.2f + float(layer) * 14);
                    // Each hill with its copies a strip's width either side, so the strip tiles.
                    Shape hill = Union({Ellipse(c, {rx, ry + 20}), Ellipse(c + V(512, 0), {rx, ry + 20}), Ellipse(c - V(512, 0), {rx, ry + 20})});
                    FillOutlined(img, hill, cols[layer], Shade(cols[layer], 0.8f), 3);
                }
            }
        });
    }, {{"pivot", {0.5, 0.0}}, {"pixelsPerUnit", 8}, {"tileable", "horizontal"}});

    // The level's sprites all show drawings of one atlas, so that they draw in a few batches. The
    // items on their stands keep pictures of their own: their materials show them whole.
    for (size_t i = level0Begin; i < out.size(); ++i)
        if (out[i].kind == "billboard" && !out[i].info.contains("item") && out[i].path != "level0/item_stand.png") out[i].atlas = "level0/atlas.png";
}

}  // namespace artgen
