// Drawing on images: coverage from signed distances, paints, strokes and surface textures.
//
// Design notes: every operation loops over the pixels of its shape's box and asks the shape (or the
// stroke's polyline) for the distance at the pixel centre; coverage is a one-pixel ramp across the
// edge, which gives anti-aliasing without supersampling. Tileable work writes through wrapped pixel
// coordinates and draws its noise with whole-number lattice periods, so nothing meets at a seam.
#include "draw.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace artgen {

namespace {
// Paints onto an Image by turning distances into coverage. The paint makers return closures that
// give a colour for a point; fills, strokes and hatching walk a pixel box through ForPixels,
// measure a distance at each pixel centre, turn it into coverage with Coverage and blend with
// Over. FillAll, Paper, Grain, Corrugate and Vignette visit the whole picture instead. The image
// is changed in place on top of what it already holds, so the order of calls is the order of
// layers. Nothing is kept between calls; variation comes from the seeds passed in.
constexpr float kPi = 3.14159265358979f;

// e0 and e1 must differ, since their difference is the divisor; Brush skips the call when a taper
// is 0 for that reason.
float Smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Noise of a feature size that tiles over a w × h image when wrap is set.
float SizedNoise(uint64_t seed, V p, float size, int octaves, int w, int h, bool wrap) {
    if (!wrap) return Fbm(seed, p.x / size, p.y / size, octaves);
    // Rounding to whole periods bends the feature size a little: 100 pixels at size 48 give 2
    // periods, so features of 50 pixels. At least one period is kept, as zero would flatten the
    // noise along that axis.
    int px = std::max(1, int(std::lround(float(w) / size))), py = std::max(1, int(std::lround(float(h) / size)));
    return Fbm(seed, p.x * float(px) / float(w), p.y * float(py) / float(h), octaves, px, py);
}

// The box is inclusive at both ends. With wrap, f still gets the unwrapped centre, so distances
// run on smoothly past the picture's edge while the pixel written comes from the other side.
template <class F>
void ForPixels(Image& img, const Bounds& b, bool wrap, F&& f) {
    int x0 = int(std::floor(b.x0)), y0 = int(std::floor(b.y0)), x1 = int(std::ceil(b.x1)), y1 = int(std::ceil(b.y1));
    if (wrap) {
        // At most one picture width and height is walked, so no pixel is blended twice. In a
        // picture 64 wide, a box from -10 to 80 stops at 53.
        x1 = std::min(x1, x0 + img.width() - 1), y1 = std::min(y1, y0 + img.height() - 1);
    } else {
        // A box wholly outside the picture ends up with its end before its start, and the loops do
        // nothing.
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, img.width() - 1), y1 = std::min(y1, img.height() - 1);
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Rgba& px = wrap ? img.wrapped(x, y) : img.at(x, y);
            f(px, V(float(x) + 0.5f, float(y) + 0.5f));
        }
}
}  // namespace

Rgba Pick(const std::vector<Stop>& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().at) return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1.0f);
        }
    return stops.back().colour;
}

Paint Solid(Rgba c) {
    return [c](V) { return c; };
}

Paint Linear(V a, V b, std::vector<Stop> stops) {
    V d = b - a;
    // Dividing the projection by the squared length gives 0 at a and 1 at b; from (0,0) to
    // (0,100), y = 25 gives 0.25. The floor avoids dividing by zero when the points coincide.
    float len2 = std::max(glm::dot(d, d), 1e-6f);
    return [=](V p) { return Pick(stops, glm::dot(p - a, d) / len2); };
}

Paint Radial(V centre, float radius, std::vector<Stop> stops) {
    return [=](V p) { return Pick(stops, glm::length(p - centre) / radius); };
}

Paint Mottled(Paint base, uint64_t seed, float size, float amount, int periodX, int periodY) {
    return [=](V p) {
        // periodX alone switches tiling on. Periods count noise cells, not pixels: a 256-pixel
        // tile at size 32 needs 8.
        float n = periodX > 0 ? Fbm(seed, p.x / size, p.y / size, 3, periodX, periodY) : Fbm(seed, p.x / size, p.y / size, 3);
        return Shade(base(p), 1 + (n * 2 - 1) * amount);
    };
}

Paint Streaked(Paint base, uint64_t seed, float angle, float length, float width, float amount) {
    float c = std::cos(angle), s = std::sin(angle);
    return [=](V p) {
        float along = c * p.x + s * p.y, across = -s * p.x + c * p.y;
        float n = ValueNoise(seed, along / length, across / width);
        return Shade(base(p), 1 + (n * 2 - 1) * amount);
    };
}

// Distances are negative inside. With soft 1, -0.5 gives 1, the edge itself 0.5 and +0.5 gives 0.
// soft is a divisor and must be above zero.
float Coverage(float distance, float soft) { return std::clamp(0.5f - distance / soft, 0.0f, 1.0f); }

void Fill(Image& img, const Shape& s, const Paint& paint, float opacity, float soft, bool wrap) {
    ForPixels(img, s.bounds.Grown(soft + 1), wrap, [&](Rgba& px, V p) {
        float cov = Coverage(s(p), soft) * opacity;
        if (cov > 0) px = Over(px, paint(p), cov);
    });
}

void Fill(Image& img, const Shape& s, Rgba c, float opacity, float soft, bool wrap) {
    Fill(img, s, Solid(c), opacity, soft, wrap);
}

void Outline(Image& img, const Shape& s, float width, Rgba c, float opacity) { Fill(img, Edge(s, width), c, opacity); }

void FillOutlined(Image& img, const Shape& s, const Paint& paint, Rgba line, float width) {
    ForPixels(img, s.bounds.Grown(2), false, [&](Rgba& px, V p) {
        float d = s(p);
        float cov = Coverage(d);
        if (cov <= 0) return;
        // Inside: the line colour within `width` of the edge, the paint further in.
        float inner = Coverage(d + width);
        // inner is the coverage of the shape shrunk by width. At width 3, a pixel 1 inside the
        // edge is all line, 3 inside is half and half, and 4 inside is all paint.
        Rgba c = Mix(line, paint(p), inner);
        px = Over(px, c, cov);
    });
}

void FillOutlined(Image& img, const Shape& s, Rgba c, Rgba line, float width) { FillOutlined(img, s, Solid(c), line, width); }

void FillAll(Image& img, const Paint& paint, float opacity) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.at(x, y) = Over(img.at(x, y), paint(V(float(x) + 0.5f, float(y) + 0.5f)), opacity);
}

void Brush(Image& img, const std::vector<V>& path, const BrushStyle& st, Rgba c, float opacity) {
    if (path.size() < 2) return;
    std::vector<float> cum(path.size(), 0);
    Bounds b{path[0].x, path[0].y, path[0].x, path[0].y};
    for (size_t i = 1; i < path.size(); ++i) {
        // Length along the path up to each point, so that tapers and noise follow the stroke
        // across its corners.
        cum[i] = cum[i - 1] + glm::length(path[i] - path[i - 1]);
        b = Join(b, {path[i].x, path[i].y, path[i].x, path[i].y});
    }
    float total = std::max(cum.back(), 1e-3f);
    // Jitter can widen the stroke to 1.5 times its width, so 0.75 of it to either side; the 0.8
    // margin holds that.
    ForPixels(img, b.Grown(st.width * 0.8f + st.soft + 1), st.wrap, [&](Rgba& px, V p) {
        float best = 1e9f, s = 0, u = 0;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            V a = path[i], e = path[i + 1] - a;
            float len2 = glm::dot(e, e);
            float t = len2 > 1e-9f ? std::clamp(glm::dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
            V q = a + e * t;
            float d = glm::length(p - q);
            if (d < best) {
                best = d;
                s = cum[i] + t * (cum[i + 1] - cum[i]);
                float el = std::sqrt(std::max(len2, 1e-9f));
                // The cross product over the segment's length is the signed distance from its
                // line, so the two sides of the stroke get different bristles.
                u = (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / el;
            }
        }
        float f = s / total;
        float swell = st.taperStart > 0 ? Smoothstep(0, st.taperStart, f) : 1.0f;
        float thin = st.taperEnd > 0 ? Smoothstep(0, st.taperEnd, 1 - f) : 1.0f;
        // A taper stops at 30% of the width. With the default style at width 6 and f = 0.075,
        // swell is 0.5 and the width 3.9.
        float w = st.width * (0.3f + 0.7f * std::min(swell, thin));
        if (st.jitter > 0) w *= 1 + st.jitter * (ValueNoise(st.seed, s / 14, 0.5f) * 2 - 1) * 0.5f;
        float cov = Coverage(best - w / 2, st.soft);
        if (cov <= 0) return;
        float across = u / std::max(w, 0.5f);  // about -0.5..0.5
        if (st.bristles > 0) {
            float n = ValueNoise(st.seed + 1, across * 9 + 20, s / 30);
            cov *= 1 - st.bristles * (1 - Smoothstep(0.25f, 0.6f, n));
        }
        if (st.dry > 0) {
            float n = Fbm(st.seed + 2, s / 12, across * 4 + 10, 2);
            // The threshold rises along the stroke, so gaps multiply towards its end: dry 0.5 goes
            // from 0.175 to 0.5.
            float limit = st.dry * (0.35f + 0.65f * f);
            cov *= Smoothstep(limit - 0.06f, limit + 0.06f, n);
        }
        if (st.grain > 0) {
            float g = Fbm(st.seed + 3, p.x / 1.4f, p.y / 1.4f, 2);
            // Thin coverage breaks before solid paint does. At grain 1 and g = 0.5, full coverage
            // stays 1 while 0.5 drops to 0.35.
            cov = std::clamp(cov * (1 + st.grain) - st.grain * 1.3f * (1 - g), 0.0f, 1.0f);
        }
        if (cov > 0) px = Over(px, c, cov * opacity);
    });
}

void Rubbed(Image& img, const Shape& s, Rgba c, float grain, uint64_t seed, float opacity, float soft) {
    ForPixels(img, s.bounds.Grown(soft + 1), false, [&](Rgba& px, V p) {
        float cov = Coverage(s(p), soft);
        if (cov <= 0) return;
        float g = Fbm(seed, p.x / 1.4f, p.y / 1.4f, 2);
        cov = std::clamp(cov * (1 + grain) - grain * 1.3f * (1 - g), 0.0f, 1.0f);
        if (cov > 0) px = Over(px, c, cov * opacity);
    });
}

void Hatch(Image& img, const Shape& mask, const HatchStyle& st, Rgba c, float opacity) {
    float cs = std::cos(st.angle), sn = std::sin(st.angle);
    ForPixels(img, mask.bounds.Grown(2), false, [&](Rgba& px, V p) {
        float m = Coverage(mask(p));
        if (m <= 0) return;
        float along = cs * p.x + sn * p.y, across = -sn * p.x + cs * p.y;
        float k = std::round(across / st.spacing);
        float wav = (ValueNoise(st.seed, along / 16, k * 0.37f) * 2 - 1) * st.wobble;
        float d = std::abs(across + wav - k * st.spacing);
        float cov = Coverage(d - st.width / 2);
        if (cov <= 0) return;
        if (st.gaps > 0) {
            int ki = int(k);
            // Lines are cut into 22-pixel pieces, shifted by a different amount per line so that
            // the breaks do not align; gaps is the chance that a piece is left out.
            float piece = std::floor(along / 22 + CellNoise(st.seed, ki, 7) * 5);
            if (CellNoise(st.seed + 1, ki, int(piece)) < st.gaps) return;
        }
        px = Over(px, c, cov * m * opacity);
    });
}

void Paper(Image& img, Rgba base, uint64_t seed, float blotch, float tooth, float fibres, bool wrap) {
    int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            V p(float(x) + 0.5f, float(y) + 0.5f);
            float k = 1;
            k += (SizedNoise(seed, p, 48, 3, w, h, wrap) * 2 - 1) * blotch;
            k += (CellNoise(seed + 1, wrap ? x % w : x, wrap ? y % h : y) * 2 - 1) * tooth * 0.6f;
            k += (SizedNoise(seed + 2, p, 2.5f, 1, w, h, wrap) * 2 - 1) * tooth;
            // Fibres: long thin streaks at two angles.
            float f1 = ValueNoise(seed + 3, p.x / 14, p.y / 1.6f, wrap ? std::max(1, w / 14) : 0, wrap ? std::max(1, int(float(h) / 1.6f)) : 0);
            float f2 = ValueNoise(seed + 4, p.y / 14, p.x / 1.6f, wrap ? std::max(1, h / 14) : 0, wrap ? std::max(1, int(float(w) / 1.6f)) : 0);
            // Only the peaks of the streak noise count, which keeps fibres sparse, and they can
            // only darken.
            k -= fibres * (Smoothstep(0.78f, 0.95f, f1) + Smoothstep(0.8f, 0.96f, f2));
            img.at(x, y) = Over(img.at(x, y), Shade(base, k), 1.0f);
        }
}

void Grain(Image& img, uint64_t seed, float amount) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba& c = img.at(x, y);
            float k = 1 + (CellNoise(seed, x, y) * 2 - 1) * amount;
            c = {c.r * k, c.g * k, c.b * k, c.a};
        }
}

void Corrugate(Image& img, float spacing, float depth, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float across = -sn * (float(x) + 0.5f) + cs * (float(y) + 0.5f);
            float wave = std::sin(across / spacing * 2 * kPi);
            // Flutes catch the light on one side: a soft ridge and a darker groove.
            float k = 1 + depth * (wave > 0 ? 0.6f * wave : 1.0f * wave);
            Rgba& c = img.at(x, y);
            c = {c.r * k, c.g * k, c.b * k, c.a};
        }
}

void Vignette(Image& img, float strength, Rgba colour) {
    float cx = float(img.width()) / 2, cy = float(img.height()) / 2;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float dx = (float(x) + 0.5f - cx) / cx, dy = (float(y) + 0.5f - cy) / cy;
            // Scaled so that corners come to about 1 and the middle of a side to 0.71; within 0.45
            // nothing changes.
            float r = std::sqrt(dx * dx + dy * dy) / 1.4142f;
            float k = Smoothstep(0.45f, 1.0f, r) * strength;
            Rgba& c = img.at(x, y);
            // Alpha is put back after the mix, so only the colour moves towards the vignette.
            float a = c.a;
            c = Mix(c, colour, k);
            c.a = a;
        }
}

}  // namespace artgen
