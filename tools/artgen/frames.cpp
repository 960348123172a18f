// Picture frames: painted wood, weathered wood, pen lines, terracotta, charcoal, cardboard, bamboo.
#include "frames.h"

#include <cmath>

#include "draw.h"
#include "noise.h"

namespace artgen {

namespace {
// The border ring of an image, b pixels wide.
Shape Ring(const Image& img, float b) {
    float w = float(img.width()), h = float(img.height());
    // For a 160 by 120 image and b = 8 the hole runs from (8, 8) to (152, 112). The border must
    // stay under half the shorter side, or no hole is left.
    return Subtract(Rect(0, 0, w, h), Rect(b, b, w - b, h - b));
}

// A bevelled moulding: light on the top and left, dark on the bottom and right, dark lines at both edges.
void Moulding(Image& img, float b, Rgba wood, Rgba line, uint64_t seed, float grain) {
    float w = float(img.width()), h = float(img.height());
    Paint woodPaint = Streaked(Solid(wood), seed, 0, 30, 1.2f, grain);
    // The grained wood goes down first and the bevel strips are laid over it half transparent, so
    // the grain still shows through them.
    Fill(img, Ring(img, b), woodPaint);
    // Bevel: top and left strips lighter, bottom and right darker (mitred at the corners).
    Fill(img, Polygon({{0, 0}, {w, 0}, {w - b, b}, {b, b}}), Shade(wood, 1.25f), 0.55f);
    Fill(img, Polygon({{0, 0}, {b, b}, {b, h - b}, {0, h}}), Shade(wood, 1.12f), 0.55f);
    Fill(img, Polygon({{0, h}, {b, h - b}, {w - b, h - b}, {w, h}}), Shade(wood, 0.7f), 0.6f);
    Fill(img, Polygon({{w, 0}, {w, h}, {w - b, h - b}, {w - b, b}}), Shade(wood, 0.8f), 0.6f);
    // The half-pixel inset keeps more of the stroke inside the image. Both outlines come after the
    // bevels and so cover the strips' edges.
    Outline(img, Rect(0.5f, 0.5f, w - 0.5f, h - 0.5f), 1.4f, line);
    Outline(img, Rect(b, b, w - b, h - b), 1.6f, line);
}
}  // namespace

// Paints over whatever img already holds, so the picture has to be in place first. Inner strokes
// and the bamboo leaves reach slightly past the border into it.
void DrawFrame(Image& img, FrameStyle style, uint64_t seed, int border) {
    float b = float(border);
    float w = float(img.width()), h = float(img.height());
    // Weathered, Charcoal and Bamboo draw from this in sequence, so changing the order or number
    // of draws within one of them changes its look for the same seed.
    Rng rng(seed);
    switch (style) {
    case FrameStyle::Painted: {
        Moulding(img, b, Hex(0xE0A050), Hex(0x4A2A30), seed, 0.12f);
        // Little painted dots along the moulding, as a naive painter would add.
        for (float x = b * 1.5f; x < w - b; x += 11) {
            Fill(img, Circle({x, b * 0.5f}, 1.3f), Hex(0xFFF0C0));
            Fill(img, Circle({x, h - b * 0.5f}, 1.3f), Hex(0xFFE0A0), 0.8f);
        }
        // The corner knobs have a radius of 3.36 for b = 8, which fits the 8 by 8 corner square.
        // The dots start at 1.5 b, or 12, which leaves room for them.
        for (V c : {V(b / 2, b / 2), V(w - b / 2, b / 2), V(b / 2, h - b / 2), V(w - b / 2, h - b / 2)})
            FillOutlined(img, Circle(c, b * 0.42f), Hex(0xF46A6A), Hex(0x4A2A30), 1.0f);
        break;
    }
    case FrameStyle::Weathered:
        Moulding(img, b, Hex(0x8E968C), Hex(0x2E3430), seed, 0.22f);
        for (int i = 0; i < 6; ++i) {
            // The scratches lie only in the top or bottom border, with even odds. For b = 8 and h
            // = 120 that is y from 1 to 7 or from 113 to 119.
            float x = rng.Range(b, w - b), y = rng.Unit() < 0.5f ? rng.Range(1, b - 1) : rng.Range(h - b + 1, h - 1);
            Fill(img, Capsule({x, y}, {x + rng.Range(4, 12), y}, 0.5f), Hex(0x4A524C), 0.6f);
        }
        break;
    case FrameStyle::Ink: {
        Fill(img, Ring(img, b), Hex(0xF6F3EA));
        Outline(img, Rect(1.5f, 1.5f, w - 1.5f, h - 1.5f), 2.2f, Hex(0x111111));
        Outline(img, Rect(b - 2, b - 2, w - b + 2, h - b + 2), 1.0f, Hex(0x111111));
        Outline(img, Rect(b, b, w - b, h - b), 1.4f, Hex(0x111111));
        HatchStyle hs{.angle = 0.785f, .spacing = 2.5f, .width = 0.8f, .wobble = 0.2f, .gaps = 0, .seed = seed};
        // The hatching fills only the band between the outer and the middle line: from 3 to 6
        // pixels in for b = 8. A border of 5 or less would leave no band.
        Hatch(img, Subtract(Rect(3, 3, w - 3, h - 3), Rect(b - 2, b - 2, w - b + 2, h - b + 2)), hs, Hex(0x111111), 0.7f);
        break;
    }
    case FrameStyle::Terracotta: {
        Moulding(img, b, Hex(0xB4532E), Hex(0x3A1A12), seed, 0.1f);
        // A band of small ochre triangles.
        for (float x = b; x < w - b; x += 8) {
            // The base lies 2 pixels outside the picture's edge and the tip points outwards. At
            // 160 by 120 the 8-pixel step fits exactly, 18 triangles across and 13 down; at sizes
            // that do not divide evenly the last one runs into the corner.
            Fill(img, Polygon({{x, b - 2}, {x + 4, 2.5f}, {x + 8, b - 2}}), Hex(0xF0B050));
            Fill(img, Polygon({{x, h - b + 2}, {x + 4, h - 2.5f}, {x + 8, h - b + 2}}), Hex(0xE09A40));
        }
        for (float y = b; y < h - b; y += 8) {
            Fill(img, Polygon({{b - 2, y}, {2.5f, y + 4}, {b - 2, y + 8}}), Hex(0xF0B050));
            Fill(img, Polygon({{w - b + 2, y}, {w - 2.5f, y + 4}, {w - b + 2, y + 8}}), Hex(0xE09A40));
        }
        break;
    }
    case FrameStyle::Charcoal: {
        Image paper(img.width(), img.height());
        Paper(paper, Hex(0xB9B6AE), seed, 0.05f, 0.08f, 0.03f);
        Shape ring = Ring(img, b);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Samples the ring at the pixel's centre and turns the result into a blend weight,
                // so the paper meets the picture with a smooth edge.
                float cov = Coverage(ring(V(float(x) + 0.5f, float(y) + 0.5f)));
                if (cov > 0) img.at(x, y) = Over(img.at(x, y), paper.at(x, y), cov);
            }
        BrushStyle st{.width = 3.5f, .taperStart = 0.02f, .taperEnd = 0.04f, .grain = 0.55f, .jitter = 0.5f, .soft = 1.2f, .seed = seed};
        auto line = [&](V a, V c) {
            // A fresh seed for each stroke keeps the six lines from sharing the same grain and
            // jitter.
            st.seed = rng.Fork();
            // The midpoint moves by up to a pixel each way, so the line bends slightly.
            Brush(img, {a, (a + c) * 0.5f + V(rng.Range(-1, 1), rng.Range(-1, 1)), c}, st, Hex(0x1C1C1E), 0.85f);
        };
        // Four strokes follow the inner edge and run on through the corners, where they cross; the
        // last two go along the top and bottom outer edges. Their ends differ by a pixel so that
        // none is quite straight.
        line({2, b - 1}, {w - 2, b - 2});
        line({1, h - b + 1}, {w - 1, h - b + 2});
        line({b - 1, 2}, {b - 2, h - 2});
        line({w - b + 1, 1}, {w - b + 2, h - 1});
        line({3, 3}, {w - 3, 4});
        line({4, h - 3}, {w - 3, h - 4});
        break;
    }
    case FrameStyle::Cardboard: {
        Image card(img.width(), img.height(), Hex(0xB98A55));
        Corrugate(card, 3.0f, 0.16f, 0.0f);
        Grain(card, seed, 0.05f);
        Shape ring = Ring(img, b);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // The card texture was made at full image size; only the part under the ring is
                // copied, blended by coverage at its edges.
                float cov = Coverage(ring(V(float(x) + 0.5f, float(y) + 0.5f)));
                if (cov > 0) img.at(x, y) = Over(img.at(x, y), card.at(x, y), cov);
            }
        // The cut edge shows the lighter inner paper and the flutes.
        Outline(img, Rect(b - 1, b - 1, w - b + 1, h - b + 1), 2.2f, Hex(0xE2C595));
        for (float x = b; x < w - b; x += 3) Fill(img, Circle({x, b - 1}, 0.7f), Hex(0x8A6236));
        Outline(img, Rect(0.6f, 0.6f, w - 0.6f, h - 0.6f), 1.2f, Hex(0x5E4020));
        break;
    }
    case FrameStyle::Bamboo: {
        // All three colour stops lie between y = 0 and y = b, so the light-to-dark rounding spans
        // the top cane. The left cane gets its own darker strip next.
        Paint green = Linear({0, 0}, {0, b}, {{0, Hex(0x9BD34A)}, {0.5f, Hex(0x5FAE2E)}, {1, Hex(0x2F7A22)}});
        Fill(img, Ring(img, b), green);
        Fill(img, Subtract(Rect(0, 0, b, h), Rect(0, 0, b * 0.3f, h)), Hex(0x2F7A22), 0.35f);
        // Nodes across the canes.
        for (float x = b + rng.Range(4, 14); x < w - b; x += rng.Range(18, 30)) {
            Fill(img, Rect(x, 0, x + 1.6f, b), Hex(0x1F4D18));
            Fill(img, Rect(x, h - b, x + 1.6f, h), Hex(0x1F4D18));
        }
        // The step is drawn anew each time round, which spaces the nodes unevenly, 18 to 30 pixels
        // apart.
        for (float y = b + rng.Range(4, 14); y < h - b; y += rng.Range(18, 30)) {
            Fill(img, Rect(0, y, b, y + 1.6f), Hex(0x1F4D18));
            Fill(img, Rect(w - b, y, w, y + 1.6f), Hex(0x1F4D18));
        }
        Outline(img, Rect(0.6f, 0.6f, w - 0.6f, h - 0.6f), 1.2f, Hex(0x123A10));
        Outline(img, Rect(b, b, w - b, h - b), 1.4f, Hex(0x123A10));
        // A few leaves over the corners.
        for (V c : {V(b, b), V(w - b, h - b)}) {
            for (int k = 0; k < 3; ++k) {
                float a = rng.Range(0, 6.28f);
                V d(std::cos(a), std::sin(a));
                // The leaf's centre is 5 pixels from the corner along its own long axis of radius
                // 7, so it reaches from 2 pixels behind the corner to 12 beyond. The three leaves
                // therefore overlap at the corner and fan out.
                FillOutlined(img, Ellipse(c + d * 5.0f, {7, 2.6f}, a), Hex(0x3DBE3A), Hex(0x123A10), 0.9f);
            }
        }
        break;
    }
    case FrameStyle::Locked:
        Moulding(img, b, Hex(0x5A5560), Hex(0x1A181E), seed, 0.1f);
        break;
    }
}

// The frame is drawn last so that its edges lie over both picture and shadow. Width and height
// must each exceed 16; at 160 by 120 the painter gets a 144 by 104 image with its own origin.
Image Framed(int w, int h, FrameStyle style, uint64_t seed, const std::function<void(Image&)>& paint) {
    Image inner(w - 2 * kFrameBorder, h - 2 * kFrameBorder, Hex(0xFFFFFF));
    paint(inner);
    Image out(w, h, Hex(0x000000));
    out.Composite(inner, kFrameBorder, kFrameBorder);
    // A soft shadow of the frame on the picture.
    for (int y = 0; y < inner.height(); ++y)
        for (int x = 0; x < inner.width(); ++x) {
            // Distance in pixels to the nearest edge of the picture, 0 on the outermost row or
            // column.
            int d = std::min(std::min(x, y), std::min(inner.width() - 1 - x, inner.height() - 1 - y));
            // The shadow fades inwards: opacity 0.18 at the edge, then 0.12 and 0.06, and nothing
            // from the fourth pixel on.
            if (d < 3) out.Blend(x + kFrameBorder, y + kFrameBorder, Hex(0x000000), 0.18f * float(3 - d) / 3.0f);
        }
    DrawFrame(out, style, seed);
    return out;
}

}  // namespace artgen
