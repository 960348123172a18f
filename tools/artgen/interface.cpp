// Pictures every level shares: particle sprites, the inventory's pieces, the death background, the red
// flash, the gallery's locked thumbnail and cursor.
#include <cmath>

#include "dream.h"
#include "frames.h"
#include "gallery.h"
#include "noise.h"
#include "outputs.h"

namespace artgen {

using Json = nlohmann::ordered_json;

namespace {
// w and h are typed in by hand and repeat the size that make gives its image; nothing here
// compares the two, so change them together.
void Add(std::vector<Output>& out, std::string path, std::string kind, int w, int h, std::function<Image(uint64_t)> make,
         Json info = Json::object()) {
    Output o{std::move(path), std::move(kind), w, h, std::move(make)};
    o.info = std::move(info);
    out.push_back(std::move(o));
}

// Sprites with soft or cut-out edges pass through here last, once all painting is done, since
// later strokes would change which pixels are empty.
Image Finished(Image img) {
    BleedColour(img);
    return img;
}

Image SoftDot(uint64_t) {
    Image img(64, 64);
    // The colour is white throughout and only the alpha falls off, so a tint multiplied in keeps
    // its own hue. Radius 31 leaves a margin of one pixel in the 64-pixel image.
    Fill(img, Circle({32, 32}, 31), Radial({32, 32}, 31, {{0, Hex(0xFFFFFF, 1)}, {0.35f, Hex(0xFFFFFF, 0.7f)}, {1, Hex(0xFFFFFF, 0)}}));
    return Finished(img);
}

Image Sparkle(uint64_t) {
    Image img(64, 64);
    Fill(img, Circle({32, 32}, 30), Radial({32, 32}, 30, {{0, Hex(0xFFFFFF, 0.6f)}, {1, Hex(0xFFFFFF, 0)}}));
    // A star with long upright and level points is joined to a smaller diagonal one. Both are
    // filled as one shape over the faint halo, giving eight rays of two lengths.
    Shape star = Union(Polygon({{32, 2}, {36, 28}, {62, 32}, {36, 36}, {32, 62}, {28, 36}, {2, 32}, {28, 28}}),
                       Polygon({{20, 20}, {33, 30}, {44, 20}, {34, 33}, {44, 44}, {31, 34}, {20, 44}, {30, 31}}));
    Fill(img, star, Hex(0xFFFFFF));
    Fill(img, Circle({32, 32}, 5), Hex(0xFFFFFF));
    return Finished(img);
}

Image Petal(uint64_t) {
    Image img(32, 32);
    // The smooth union blends the small circle at the base into the ellipse, so that the outline
    // runs round both without a crease.
    Shape petal = SmoothUnion(Ellipse({16, 14}, {9, 12}, 0.3f), Circle({17, 25}, 3), 4);
    FillOutlined(img, petal, Radial({14, 12}, 16, {{0, Hex(0xFFF0F6)}, {1, Hex(0xF7A8C8)}}), Hex(0xC86A94), 1.2f);
    Fill(img, Capsule({16, 24}, {14, 12}, 0.6f), Hex(0xE890B4));
    return Finished(img);
}

Image Leaf(uint64_t) {
    Image img(32, 32);
    Shape leaf = Intersect(Circle({10, 22}, 17), Circle({22, 10}, 17));
    FillOutlined(img, leaf, Linear({4, 28}, {28, 4}, {{0, Hex(0x4FA85A)}, {1, Hex(0x9ED96A)}}), Hex(0x2A5A30), 1.3f);
    Fill(img, Capsule({5, 27}, {25, 7}, 0.8f), Hex(0x2A5A30), 0.8f);
    return Finished(img);
}

// Positions and sizes are fractions of size, so the bird scales with the image. The result has not
// been through Finished; callers do that, after joining frames if there are several.
Image BirdFrame(float flap, int size) {
    Image img(size, size);
    float s = float(size);
    dream::Bird(img, {s / 2, s * 0.55f}, s * 0.85f, Hex(0x2A2030), flap);
    Fill(img, Ellipse({s / 2, s * 0.56f}, {s * 0.07f, s * 0.05f}), Hex(0x2A2030));
    return img;
}

Image InkBlot(uint64_t seed) {
    Image img(64, 64);
    Rng rng(seed);
    Shape blot = Wobble(Circle({32, 32}, 18), 4, 8, seed);
    for (int i = 0; i < 7; ++i) {
        // The droplets lie 20 to 27 from the centre and are at most 4.5 in radius, so they reach
        // 31.5 at most and stay inside the 64-pixel image.
        float a = rng.Range(0, 6.283f), d = rng.Range(20, 27);
        blot = Union(blot, Circle(V(32, 32) + V(std::cos(a), std::sin(a)) * d, rng.Range(2, 4.5f)));
    }
    Fill(img, blot, Hex(0x140A1C));
    Fill(img, Circle({26, 26}, 5), Hex(0xFF2E7A), 0.8f);
    return Finished(img);
}

Image SlotFrame(uint64_t seed) {
    Image img(96, 96);
    Shape outer = RoundRect({48, 48}, {46, 46}, 12), inner = RoundRect({48, 48}, {36, 36}, 6);
    // Subtracting the inner rectangle leaves the middle transparent, so the item's picture shows
    // through when the frame is drawn over it.
    Shape ring = Wobble(Subtract(outer, inner), 0.6f, 10, seed);
    FillOutlined(img, ring, Linear({0, 0}, {0, 96}, {{0, Hex(0xFFD866)}, {1, Hex(0xD9902A)}}), dream::Ink(), 3);
    Outline(img, inner, 3, dream::Ink());
    for (V c : {V(11, 11), V(85, 11), V(11, 85), V(85, 85)}) FillOutlined(img, Circle(c, 5), Hex(0xF45B69), dream::Ink(), 2);
    return Finished(img);
}

Image SlotBackground(uint64_t seed) {
    Image img(96, 96);
    // Its half-size of 44 lies between the frame's opening (36) and its outer edge (46), so the
    // ring hides the border of this panel.
    Fill(img, RoundRect({48, 48}, {44, 44}, 12), Mottled(Solid(Hex(0x2A2038, 0.55f)), seed, 16, 0.1f));
    return Finished(img);
}

Image ItemGlyph(uint64_t seed) {
    Image img(64, 64);
    Shape frame = RoundRect({32, 32}, {29, 24}, 3);
    FillOutlined(img, frame, Hex(0xF2B83A), dream::Ink(), 3);
    // The scene is painted on a small image of its own so that the hills, whose centres lie below
    // its bottom edge, are cut off there. Placed at (11, 17), it ends at (53, 47), the same
    // rectangle that is outlined afterwards.
    Image pic(42, 30);
    dream::Sky(pic, dream::SkyPink(), dream::SkyTeal(), seed);
    dream::Hill(pic, {12, 34}, {26, 14}, Hex(0x7CC47F), {dream::Ink(), 1.5f, seed, 0});
    dream::Hill(pic, {36, 36}, {20, 14}, Hex(0x9ED99F), {dream::Ink(), 1.5f, seed, 0});
    dream::Sun(pic, {30, 10}, 5, Hex(0xFFE27A));
    img.Composite(pic, 11, 17);
    Outline(img, Rect(11, 17, 53, 47), 2.5f, dream::Ink());
    return Finished(img);
}

Image Eye(uint64_t) {
    Image img(64, 40);
    // The eye is the overlap of two large circles, one centred below and one above. It spans y =
    // 12 to 28 and, at its corners, x = 8 to 56.
    Shape eye = Intersect(Circle({32, 52}, 40), Circle({32, -12}, 40));
    FillOutlined(img, eye, Hex(0xFFFFFF), Hex(0x1A1420), 3);
    Fill(img, Circle({32, 20}, 10), Hex(0x3EA8B8));
    Fill(img, Circle({32, 20}, 5), Hex(0x1A1420));
    Fill(img, Circle({28, 16}, 2.5f), Hex(0xFFFFFF));
    return Finished(img);
}

Image DeathBackground(uint64_t seed) {
    Image img(320, 180, Hex(0x1A0F22));
    Rng rng(seed);
    Paper(img, Hex(0x1A0F22), seed, 0.12f, 0.04f, 0.0f);
    // Scribbled ink closing in from the edges.
    for (int i = 0; i < 90; ++i) {
        float a = rng.Range(0, 6.283f);
        // The loops are centred on or outside an ellipse with half-axes 110 and 70, so the ink
        // gathers at the edges and the middle stays clearer.
        V c(160 + std::cos(a) * rng.Range(110, 190), 90 + std::sin(a) * rng.Range(70, 110));
        std::vector<V> loop;
        float r = rng.Range(10, 30), a0 = rng.Range(0, 6.283f);
        // Thirteen points half a radian apart make 6 radians, just short of a full turn. Moving
        // each one 2 further right pulls the circle open into a scrawl.
        for (int k = 0; k <= 12; ++k) {
            float t = a0 + float(k) * 0.5f;
            loop.push_back(c + V(std::cos(t), std::sin(t)) * r + V(float(k) * 2, 0));
        }
        BrushStyle st{.width = rng.Range(2, 5), .jitter = 0.5f, .seed = rng.Fork()};
        // Every ninth loop is dark red, which makes 10 of the 90; the rest are nearly black.
        Brush(img, loop, st, i % 9 == 0 ? Hex(0x6A1438) : Hex(0x07040A), 0.8f);
    }
    Vignette(img, 0.8f, Hex(0x050208));
    return img;
}

Image RedFlash(uint64_t seed) {
    Image img(320, 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            // dx and dy run from -1 to 1 across the screen, so the flash is oval like the screen.
            // Dividing by the square root of 2 makes r come to 1 at the corners.
            float dx = (float(x) + 0.5f - 160) / 160, dy = (float(y) + 0.5f - 90) / 90;
            float r = std::sqrt(dx * dx + dy * dy) / 1.4142f;
            float n = Fbm(seed, float(x) / 24, float(y) / 24, 2);
            // Leaving out the noise, the alpha is 0.3 in the middle, 0.58 at r = 0.5 and full from
            // about r = 0.79, so the centre of the view stays visible through the flash.
            float a = std::clamp(0.3f + 0.7f * r * r * 1.6f + (n - 0.5f) * 0.15f, 0.0f, 1.0f);
            img.at(x, y) = Mix(Hex(0xFF3A3A), Hex(0xB00018), std::min(1.0f, r * 1.3f));
            // The mixed colour brings an alpha of 1 with it, so the real alpha must be written
            // after it.
            img.at(x, y).a = a;
        }
    return img;
}

Image GalleryCursor(uint64_t seed) {
    Image img(176, 136);
    // Only the band between the two rectangles is filled, so the thumbnail shows through the
    // opening. Both dark outlines follow the unwobbled rectangles and cover the uneven rims of the
    // white band.
    Shape ring = Subtract(RoundRect({88, 68}, {87, 67}, 8), RoundRect({88, 68}, {80, 60}, 4));
    Fill(img, Wobble(ring, 0.5f, 12, seed), Hex(0xFFFFFF));
    Outline(img, RoundRect({88, 68}, {80, 60}, 4), 2, Hex(0x1A1420));
    Outline(img, RoundRect({88, 68}, {87, 67}, 8), 2, Hex(0x1A1420));
    return Finished(img);
}
}  // namespace

Image PaintLockedPicture(uint64_t seed) {
    return Framed(kGalleryWidth, kGalleryHeight, FrameStyle::Locked, seed, [&](Image& img) {
        FillAll(img, Linear({0, 0}, {0, 104}, {{0, Hex(0x4A4452)}, {1, Hex(0x2A2630)}}));
        Rng rng(seed);
        HatchStyle hs{.angle = 0.6f, .spacing = 6, .width = 1.0f, .wobble = 0.4f, .gaps = 0.3f, .seed = rng.Fork()};
        Hatch(img, Rect(0, 0, 144, 104), hs, Hex(0x5E5868), 0.6f);
        // A padlock.
        Rgba ink = Hex(0x141218), metal = Hex(0xC8C0D0);
        // The shackle is drawn twice, first in ink and then in metal with a thinner band, which
        // leaves a dark rim 2 wide outside and 1.5 wide inside. The body painted next hides its
        // closed lower end.
        Fill(img, Subtract(RoundRect({72, 42}, {17, 20}, 17), RoundRect({72, 44}, {10, 14}, 10)), ink);
        Fill(img, Subtract(RoundRect({72, 42}, {15, 18}, 15), RoundRect({72, 44}, {11.5f, 15.5f}, 11)), metal);
        FillOutlined(img, RoundRect({72, 66}, {26, 20}, 5), Linear({0, 46}, {0, 86}, {{0, Hex(0xF2C84A)}, {1, Hex(0xC8902A)}}), ink, 2.5f);
        Fill(img, Circle({72, 62}, 5), ink);
        Fill(img, Polygon({{69, 64}, {75, 64}, {76, 76}, {68, 76}}), ink);
    });
}

// Nothing is painted here: each entry stores its painter as a function that takes a seed, along
// with path, kind and size. Painters that need no randomness simply ignore the seed.
void AddInterfaceOutputs(std::vector<Output>& out) {
    Add(out, "particles/soft_dot.png", "particle", 64, 64, SoftDot, {{"tint", "white, for the particle colour"}});
    Add(out, "particles/sparkle.png", "particle", 64, 64, Sparkle, {{"tint", "white, for the particle colour"}});
    Add(out, "particles/petal.png", "particle", 32, 32, Petal);
    Add(out, "particles/leaf.png", "particle", 32, 32, Leaf);
    Add(out, "particles/bird.png", "particle", 64, 64, [](uint64_t) { return Finished(BirdFrame(0.5f, 64)); });
    Add(out, "particles/bird_flap.png", "sheet", 256, 64, [](uint64_t) {
        Image sheet(256, 64);
        // One full sine wave over four frames gives flap values 0.5, 1, 0.5 and 0, so the last
        // frame leads back into the first. The cells are 64 wide, a quarter of the sheet.
        for (int i = 0; i < 4; ++i) sheet.Composite(BirdFrame(0.5f + 0.5f * std::sin(float(i) / 4 * 6.283f), 64), i * 64, 0);
        // Finishing the whole sheet at once also lets colour spread across cell borders, where
        // neighbouring frames meet.
        return Finished(sheet);
    }, {{"columns", 4}, {"rows", 1}, {"frames", 4}, {"framesPerSecond", 8}, {"order", "row by row from the bottom-left cell"}});
    Add(out, "particles/ink_blot.png", "particle", 64, 64, InkBlot);
    Add(out, "ui/slot_frame.png", "interface", 96, 96, SlotFrame, {{"use", "inventory slot, drawn over the item's picture"}});
    Add(out, "ui/slot_background.png", "interface", 96, 96, SlotBackground, {{"use", "inventory slot, beneath the item's picture"}});
    Add(out, "ui/item_glyph.png", "interface", 64, 64, ItemGlyph, {{"use", "the item glyph inlined in texts"}});
    Add(out, "ui/eye.png", "interface", 64, 40, Eye, {{"use", "the eye beside a level's count of images"}});
    Add(out, "ui/gallery_cursor.png", "interface", 176, 136, GalleryCursor, {{"use", "the gallery's cursor frame, over a thumbnail"}});
    Add(out, "ui/death_background.png", "screen", 320, 180, DeathBackground, {{"use", "the inventory's death background"}});
    Add(out, "ui/red_flash.png", "screen", 320, 180, RedFlash, {{"use", "the flash when an item is lost"}});
}

}  // namespace artgen
