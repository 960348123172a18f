// The first level's naive painted motifs.
#include "dream.h"

#include <cmath>

#include "noise.h"

namespace artgen::dream {

// Draws the motifs of a painted landscape, from sky and hills to buildings, plants and a balloon,
// by stacking simple shapes on an image. Each function works back to front, so a later part hides
// the edges and ends of earlier ones. Coordinates are pixels with y growing downwards, so parts
// rise from a base point by subtracting. Many outlines pass through Hand and many flat colours
// through Painted, which vary them by the pen's seed mixed with a salt for the part. The same pen
// thus repeats the same irregularities, and a caller wanting variety must change its seed.
Rgba SkyPink() { return Hex(0xF8C3C8); }
Rgba SkyTeal() { return Hex(0x78C6C2); }
Rgba Ink() { return Hex(0x3A2840); }

namespace {
Shape Hand(const Shape& s, const Pen& pen, uint64_t salt) {
    if (pen.wobble <= 0) return s;
    return Wobble(s, pen.wobble, std::max(6.0f, pen.line * 8), pen.seed ^ salt);
}
// Painted flat colour: a faint brush mottle.
Paint Painted(Rgba c, const Pen& pen, uint64_t salt) {
    return Mottled(Solid(c), pen.seed ^ salt, std::max(5.0f, pen.line * 6), 0.05f);
}
}  // namespace

void Sky(Image& img, Rgba top, Rgba bottom, uint64_t seed) {
    float h = float(img.height());
    FillAll(img, Mottled(Linear({0, 0}, {0, h}, {{0, top}, {1, bottom}}), seed, h * 0.35f, 0.03f));
    // Soft horizontal brush bands.
    Rng rng(seed);
    for (int i = 0; i < 5; ++i) {
        // Each draw advances the generator, so reordering these calls changes every later band.
        // Bands may start a fifth of the width left of the picture and run for 60% of it.
        float y = rng.Range(0.1f, 0.7f) * h, x = rng.Range(-0.2f, 0.6f) * float(img.width());
        BrushStyle st{.width = h * 0.06f, .bristles = 0.5f, .soft = 3, .seed = rng.Fork()};
        Brush(img, {{x, y}, {x + float(img.width()) * 0.6f, y + rng.Range(-3, 3)}}, st, Hex(0xFFFFFF), 0.12f);
    }
}

void Hill(Image& img, V centre, V radii, Rgba colour, const Pen& pen) {
    Shape s = Hand(Ellipse(centre, radii), pen, 11);
    FillOutlined(img, s, Painted(colour, pen, 12), Shade(colour, 0.72f), pen.line);
    // A lighter crest where the light falls.
    Shape crest = Intersect(s, Ellipse(centre + V(-radii.x * 0.15f, -radii.y * 0.12f), radii * 0.85f));
    // The crest is an 85% ellipse moved up and left, so what remains of the hill is a shaded rim,
    // widest at the right and below.
    Fill(img, Subtract(s, crest), Shade(colour, 0.9f), 0.5f);
}

void LollipopTree(Image& img, V base, float height, float radius, Rgba canopy, const Pen& pen) {
    // The canopy's centre lies one radius below the full height: height 40 and radius 12 put it 28
    // above the base, with the top at 40.
    V top = base - V(0, height - radius);
    Rgba trunk = Hex(0x8A5A44);
    // The minimum radii, tied to the line width, leave some trunk colour between the outlines of a
    // small tree. The ball is drawn next and hides the upper end.
    Shape stick = Hand(Capsule(base, top, std::max(radius * 0.16f, pen.line * 1.6f), std::max(radius * 0.11f, pen.line * 1.2f)), pen, 21);
    FillOutlined(img, stick, trunk, pen.ink, pen.line);
    Shape ball = Hand(Circle(top, radius), pen, 22);
    FillOutlined(img, ball, Painted(canopy, pen, 23), pen.ink, pen.line);
    // A highlight crescent and a shaded underside.
    Fill(img, Intersect(ball, Circle(top + V(-radius * 0.25f, -radius * 0.3f), radius * 0.55f)), Shade(canopy, 1.18f), 0.7f);
    // Shrinking the ball by a line width first keeps the shading off its ink outline.
    Fill(img, Subtract(Grow(ball, -pen.line), Circle(top + V(-radius * 0.12f, -radius * 0.2f), radius * 0.98f)), Shade(canopy, 0.8f), 0.8f);
    // A few dots of fruit or blossom.
    Rng rng(pen.seed ^ 24);
    for (int i = 0; i < 5; ++i) {
        // Keeping r to 0.7 of the radius holds the dots away from the canopy's rim.
        float a = rng.Range(0, 6.283f), r = rng.Range(0.2f, 0.7f) * radius;
        Fill(img, Circle(top + V(std::cos(a), std::sin(a)) * r, std::max(0.9f, radius * 0.08f)), Hex(0xFFF2E0), 0.75f);
    }
}

void House(Image& img, V base, float w, float h, const HouseLook& look, const Pen& pen) {
    // base is the middle of the bottom edge. Walls take 58% of the height and the roof the rest:
    // at h = 100 the eaves are 58 up and the ridge 100.
    float wallH = h * 0.58f, x0 = base.x - w / 2, x1 = base.x + w / 2, yw = base.y - wallH;
    if (look.chimney) {
        // Drawn before the roof, which then covers the chimney's foot.
        Shape chim = Rect(x0 + w * 0.62f, base.y - h * 0.98f, x0 + w * 0.76f, yw);
        FillOutlined(img, Hand(chim, pen, 31), Shade(look.roof, 0.75f), pen.ink, pen.line);
    }
    Shape wall = Hand(Rect(x0, yw, x1, base.y), pen, 32);
    FillOutlined(img, wall, Painted(look.wall, pen, 33), pen.ink, pen.line);
    // The eaves overhang by a tenth of the width on each side and sit one line width below the
    // wall's top, hiding its upper outline.
    Shape roof = Hand(Polygon({{x0 - w * 0.1f, yw + pen.line}, {base.x, base.y - h}, {x1 + w * 0.1f, yw + pen.line}}), pen, 34);
    FillOutlined(img, roof, Painted(look.roof, pen, 35), pen.ink, pen.line);
    // Roof tiles as a few curved strokes.
    for (int i = 1; i < 3; ++i) {
        float t = float(i) / 3.0f, y = base.y - h + (h - wallH) * t;
        // The roof's half-width grows from 0 at the ridge to 0.6 of w at the eaves, so the two
        // strokes, at a third and two thirds down, span 0.2 and 0.4 of w to either side.
        float half = (w * 0.6f) * t;
        Fill(img, Intersect(Grow(roof, -pen.line), Capsule({base.x - half, y}, {base.x + half, y}, pen.line * 0.4f)),
             Shade(look.roof, 0.78f), 0.8f);
    }
    // Door and windows.
    float dw = w * 0.2f, dh = wallH * 0.55f;
    Shape door = Hand(RoundRect({base.x - w * 0.18f, base.y - dh / 2}, {dw / 2, dh / 2}, dw * 0.45f), pen, 36);
    FillOutlined(img, door, look.door, pen.ink, pen.line);
    // The smaller limit wins, so windows fit both narrow and low houses: w = 50 with walls 58 high
    // gives 10, not 17.4.
    float ws = std::min(w * 0.2f, wallH * 0.3f);
    for (int f = 0; f < look.floors; ++f) {
        V wc(base.x + w * 0.22f, base.y - wallH * (0.62f + 0.0f * float(f)));
        Shape win = Hand(Rect(wc.x - ws / 2, wc.y - ws / 2, wc.x + ws / 2, wc.y + ws / 2), pen, 37 + uint64_t(f));
        FillOutlined(img, win, look.window, pen.ink, pen.line);
        Fill(img, Capsule(wc - V(ws / 2, 0), wc + V(ws / 2, 0), pen.line * 0.35f), pen.ink);
        Fill(img, Capsule(wc - V(0, ws / 2), wc + V(0, ws / 2), pen.line * 0.35f), pen.ink);
    }
}

void Church(Image& img, V base, float w, float h, const Pen& pen) {
    Rgba wall = Hex(0xFBEBD8), roof = Hex(0x6A7FC8);
    float tw = w * 0.36f, bodyH = h * 0.32f;
    // Nave on the right, tower on the left.
    HouseLook nave{wall, Hex(0xD8665E), Hex(0x7A4A3A), Hex(0xFFD36A), false, 1};
    // Drawn first so that the tower overlaps its left end: at w = 100 the nave's walls run from
    // -11 to 51 around the base and the tower from -40 to -4.
    House(img, base + V(w * 0.2f, 0), w * 0.62f, bodyH * 1.5f, nave, pen);
    float tx = base.x - w * 0.22f;
    Shape tower = Hand(Rect(tx - tw / 2, base.y - h * 0.7f, tx + tw / 2, base.y), pen, 41);
    FillOutlined(img, tower, Painted(wall, pen, 42), pen.ink, pen.line);
    // The spire's foot is at 0.69 of h, just under the tower's top at 0.7, so it covers the
    // outline there.
    Shape spire = Hand(Polygon({{tx - tw * 0.62f, base.y - h * 0.69f}, {tx, base.y - h}, {tx + tw * 0.62f, base.y - h * 0.69f}}), pen, 43);
    FillOutlined(img, spire, Painted(roof, pen, 44), pen.ink, pen.line);
    // Clock face and belfry arch.
    V clock(tx, base.y - h * 0.55f);
    FillOutlined(img, Circle(clock, tw * 0.28f), Hex(0xFFF6D0), pen.ink, pen.line);
    // Both hands, 0.18 and 0.14 of the tower's width, stay within the face's radius of 0.28; they
    // show three o'clock.
    Fill(img, Capsule(clock, clock + V(0, -tw * 0.18f), pen.line * 0.4f), pen.ink);
    Fill(img, Capsule(clock, clock + V(tw * 0.14f, 0), pen.line * 0.4f), pen.ink);
    Shape arch = RoundRect({tx, base.y - h * 0.36f}, {tw * 0.18f, h * 0.06f}, tw * 0.18f);
    FillOutlined(img, arch, Hex(0x4A3A5A), pen.ink, pen.line * 0.8f);
    Shape door = RoundRect({tx, base.y - h * 0.08f}, {tw * 0.2f, h * 0.08f}, tw * 0.18f);
    FillOutlined(img, door, Hex(0x7A4A3A), pen.ink, pen.line);
    // A cross on the spire.
    V top(tx, base.y - h);
    Fill(img, Capsule(top, top - V(0, h * 0.07f), pen.line * 0.6f), pen.ink);
    Fill(img, Capsule(top - V(h * 0.025f, h * 0.045f), top - V(-h * 0.025f, h * 0.045f), pen.line * 0.6f), pen.ink);
}

void Cloud(Image& img, V c, float size, const Pen& pen) {
    Rng rng(pen.seed ^ 51);
    std::vector<Shape> puffs;
    int n = 4 + rng.Int(0, 2);
    for (int i = 0; i < n; ++i) {
        // t runs from -0.5 to 0.5 over the puffs. Starting n at 4 keeps the divisor above zero.
        float t = float(i) / float(n - 1) - 0.5f;
        // Before the random factor, the radius is 0.28 of size at the ends and would reach 0.44 at
        // the middle, which heaps the cloud up in its centre.
        float r = size * (0.28f + 0.16f * (1 - std::abs(t) * 2)) * rng.Range(0.85f, 1.15f);
        puffs.push_back(Circle(c + V(t * size * 1.3f, -r * 0.35f + size * 0.05f), r));
    }
    // Only the rectangle's lower side cuts, giving the cloud a flat bottom; the others lie well
    // beyond the puffs.
    Shape body = Intersect(Union(puffs), Rect(c.x - size * 2, c.y - size * 2, c.x + size * 2, c.y + size * 0.22f));
    Shape cloud = Hand(body, pen, 52);
    FillOutlined(img, cloud, Hex(0xFFFBF8), Shade(Hex(0xE8C8D8), 0.9f), pen.line);
    Fill(img, Intersect(Grow(cloud, -pen.line), Rect(c.x - size * 2, c.y + size * 0.02f, c.x + size * 2, c.y + size)),
         Hex(0xF0D8E4), 0.8f);
}

void Sun(Image& img, V c, float r, Rgba colour) {
    // The glow reaches zero opacity exactly at the circle's rim, so no edge shows. The disc must
    // come after it.
    Fill(img, Circle(c, r * 2.2f), Radial(c, r * 2.2f, {{0, WithAlpha(colour, 0.5f)}, {1, WithAlpha(colour, 0)}}));
    Fill(img, Circle(c, r), colour);
    Fill(img, Circle(c + V(-r * 0.25f, -r * 0.25f), r * 0.5f), Shade(colour, 1.08f), 0.6f);
}

void Flower(Image& img, V base, float size, Rgba petals, const Pen& pen) {
    V head = base - V(0, size);
    Fill(img, Capsule(base, head, size * 0.06f), Hex(0x4E9A4A));
    FillOutlined(img, Ellipse(base - V(size * 0.18f, size * 0.35f), {size * 0.18f, size * 0.07f}, -0.5f), Hex(0x6CC060), pen.ink, pen.line * 0.7f);
    std::vector<Shape> ps;
    for (int i = 0; i < 6; ++i) {
        float a = float(i) / 6.0f * 6.283f;
        V d(std::cos(a), std::sin(a));
        // Turning each ellipse by its own angle points the petal outwards. It reaches from 0.03 to
        // 0.47 of size from the head, and the centre disc covers the inner ends.
        ps.push_back(Ellipse(head + d * (size * 0.25f), {size * 0.22f, size * 0.13f}, a));
    }
    // Joining the petals first puts one outline around the whole flower instead of lines between
    // petals.
    FillOutlined(img, Hand(Union(ps), pen, 61), petals, pen.ink, pen.line * 0.8f);
    FillOutlined(img, Circle(head, size * 0.13f), Hex(0xFFC83A), pen.ink, pen.line * 0.7f);
}

void Fence(Image& img, float x0, float x1, float groundY, float h, Rgba colour, const Pen& pen) {
    // h must be above zero, because step is the stride of the picket loop. At h = 20 the step is
    // 11, with pickets about 7 wide and gaps of about 4.
    float step = h * 0.55f;
    Shape rail1 = Rect(x0, groundY - h * 0.72f, x1, groundY - h * 0.58f);
    Shape rail2 = Rect(x0, groundY - h * 0.36f, x1, groundY - h * 0.22f);
    FillOutlined(img, Hand(Union(rail1, rail2), pen, 71), Shade(colour, 0.9f), pen.ink, pen.line);
    int i = 0;
    for (float x = x0 + step * 0.3f; x < x1; x += step, ++i) {
        float pw = step * 0.32f;
        Shape picket = Polygon({{x - pw, groundY}, {x - pw, groundY - h * 0.85f}, {x, groundY - h}, {x + pw, groundY - h * 0.85f}, {x + pw, groundY}});
        // A salt for each picket makes them waver differently. Drawn after the rails, they stand
        // in front.
        FillOutlined(img, Hand(picket, pen, 72 + uint64_t(i)), colour, pen.ink, pen.line);
    }
}

void Bush(Image& img, V base, float w, float h, Rgba colour, const Pen& pen) {
    Rng rng(pen.seed ^ 81);
    std::vector<Shape> lumps;
    for (int i = 0; i < 4; ++i) {
        float t = float(i) / 3.0f - 0.5f;
        float r = h * (0.45f + 0.15f * (1 - std::abs(t) * 2)) * rng.Range(0.85f, 1.1f);
        // Raising each lump by its own radius rests it on the ground line. The row is narrower
        // than w to leave room for the radii: w = 60 and h = 30 put the centres at -18, -6, 6 and
        // 18.
        lumps.push_back(Circle(base + V(t * (w - h * 0.8f), -r), r));
    }
    Shape bush = Hand(Intersect(Union(lumps), Rect(base.x - w, base.y - h * 2, base.x + w, base.y)), pen, 82);
    FillOutlined(img, bush, Painted(colour, pen, 83), pen.ink, pen.line);
    Fill(img, Intersect(Grow(bush, -pen.line), Rect(base.x - w, base.y - h * 0.35f, base.x + w, base.y)), Shade(colour, 0.8f), 0.7f);
    for (int i = 0; i < 6; ++i) {
        V p = base + V(rng.Range(-0.4f, 0.4f) * w, -rng.Range(0.3f, 0.8f) * h);
        Fill(img, Circle(p, std::max(0.8f, h * 0.06f)), Shade(colour, 1.25f), 0.8f);
    }
}

void Bird(Image& img, V c, float span, Rgba colour, float flap) {
    // flap 0 raises the wing tips by 0.1 of the span and flap 1 by 0.45.
    float lift = span * (0.1f + 0.35f * flap);
    BrushStyle st{.width = std::max(1.2f, span * 0.16f), .taperStart = 0.4f, .taperEnd = 0.4f, .seed = 91};
    std::vector<V> wing = Bezier(c + V(-span / 2, -lift), c + V(-span / 4, -lift * 1.1f), c + V(-span * 0.08f, 0), c, 10);
    std::vector<V> wing2 = Bezier(c, c + V(span * 0.08f, 0), c + V(span / 4, -lift * 1.1f), c + V(span / 2, -lift), 10);
    // The second wing starts at c, where the first ends, so its first point is skipped to keep the
    // joint from appearing twice.
    wing.insert(wing.end(), wing2.begin() + 1, wing2.end());
    Brush(img, wing, st, colour);
}

void Windmill(Image& img, V base, float h, float sail, const Pen& pen) {
    float w = h * 0.36f;
    Shape tower = Hand(Polygon({{base.x - w / 2, base.y}, {base.x - w * 0.3f, base.y - h * 0.7f}, {base.x + w * 0.3f, base.y - h * 0.7f}, {base.x + w / 2, base.y}}), pen, 101);
    FillOutlined(img, tower, Painted(Hex(0xF4E4CC), pen, 102), pen.ink, pen.line);
    Shape cap = Hand(Ellipse(base - V(0, h * 0.7f), {w * 0.36f, h * 0.1f}), pen, 103);
    FillOutlined(img, cap, Hex(0xD8665E), pen.ink, pen.line);
    FillOutlined(img, RoundRect(base - V(0, h * 0.12f), {w * 0.12f, h * 0.12f}, w * 0.1f), Hex(0x7A4A3A), pen.ink, pen.line);
    V hub = base - V(0, h * 0.72f);
    for (int i = 0; i < 4; ++i) {
        // sail is in radians and the blades are a quarter turn apart, so turning by 1.5708 brings
        // the sails back to the same look.
        float a = sail + float(i) * 1.5708f;
        V d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        // With the hub at 0.72 of h, a blade pointing straight up reaches 1.27 times h above the
        // base, so leave that much room over the mill.
        V tip = hub + d * (h * 0.55f);
        // The cloth lies on one side of the spar only, towards n, which gives the sails a sense of
        // turning. The spar is drawn over its inner edge.
        Shape blade = Polygon({hub + d * (h * 0.08f), tip, tip + n * (h * 0.12f), hub + d * (h * 0.1f) + n * (h * 0.1f)});
        FillOutlined(img, blade, Hex(0xFFF6E6), pen.ink, pen.line);
        Fill(img, Capsule(hub, tip, pen.line * 0.5f), pen.ink);
    }
    FillOutlined(img, Circle(hub, h * 0.035f), Hex(0xFFD36A), pen.ink, pen.line * 0.7f);
}

void Balloon(Image& img, V c, float r, const Pen& pen) {
    Shape env = Hand(Union(Circle(c, r), Polygon({c + V(-r * 0.86f, r * 0.5f), c + V(0, r * 1.45f), c + V(r * 0.86f, r * 0.5f)})), pen, 111);
    Rgba stripes[] = {Hex(0xF45B69), Hex(0xFFD36A), Hex(0x5BC0BE), Hex(0xF7F0E0)};
    FillOutlined(img, env, stripes[0], pen.ink, pen.line);
    for (int i = 0; i < 4; ++i) {
        float x = c.x - r + r * 0.5f * float(i) + r * 0.25f;
        Fill(img, Intersect(Grow(env, -pen.line), Ellipse({c.x, c.y}, {std::abs(x - c.x) + r * 0.12f, r * 1.6f})), stripes[(i + 1) % 4], i % 2 ? 0.0f : 0.9f);
    }
    Fill(img, Intersect(Grow(env, -pen.line), Ellipse(c, {r * 0.3f, r * 1.6f})), stripes[1]);
    // The basket hangs clear of the envelope, whose tip is at 1.45 r. Its bottom comes to 2.13 r
    // below c, so the balloon needs far more room below its centre than above.
    V basket = c + V(0, r * 1.85f);
    Fill(img, Capsule(c + V(-r * 0.2f, r * 1.4f), basket + V(-r * 0.15f, 0), pen.line * 0.4f), pen.ink);
    Fill(img, Capsule(c + V(r * 0.2f, r * 1.4f), basket + V(r * 0.15f, 0), pen.line * 0.4f), pen.ink);
    FillOutlined(img, Rect(basket.x - r * 0.2f, basket.y, basket.x + r * 0.2f, basket.y + r * 0.28f), Hex(0xA8743C), pen.ink, pen.line);
}

}  // namespace artgen::dream
