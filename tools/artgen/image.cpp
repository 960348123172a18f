// Images in memory: compositing, blurs, alpha outlines and PNG encoding through stb.
#include "image.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <stb_image_write.h>

namespace artgen {

// Each byte is divided by 255, so 0xFF8000 becomes 1, 0.502 and 0.
Rgba Hex(uint32_t rgb, float a) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}

// t is not clamped, so values outside 0 to 1 go past the two colours. All four channels are mixed
// separately, which means that mixing with transparent black also darkens the colour.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Nothing is clamped here: a k above 1 may push a channel past 1, and it is cut back only when
// ToByte encodes it.
Rgba Shade(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Rgba WithAlpha(const Rgba& c, float a) { return {c.r, c.g, c.b, a}; }

// Sizes below 1 become 1, so an image built here has at least one pixel. px_ is sized from the
// corrected members, which works because width_ and height_ are declared before it.
Image::Image(int width, int height, Rgba fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), px_(size_t(width_) * size_t(height_), fill) {}

// The % operator keeps the sign of v, so negative results are moved up by n: Wrap(-1, 10) gives
// -1, then 9.
static int Wrap(int v, int n) {
    int m = v % n;
    return m < 0 ? m + n : m;
}

Rgba& Image::wrapped(int x, int y) { return at(Wrap(x, width_), Wrap(y, height_)); }
const Rgba& Image::wrapped(int x, int y) const { return at(Wrap(x, width_), Wrap(y, height_)); }

Rgba Image::Sample(float x, float y) const {
    // Pixel centres lie at half coordinates, so taking off 0.5 makes whole numbers fall on pixels.
    // x = 3.5 returns pixel 3 unmixed, while x = 4 gives fx = 3.5, halfway between pixels 3 and 4.
    float fx = x - 0.5f, fy = y - 0.5f;
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    auto px = [&](float xi, float yi) -> const Rgba& {
        // Each neighbour is clamped on its own, so samples at or beyond the border repeat the edge
        // pixel. Clamping before the conversion keeps large coordinates within the range of int.
        int cx = int(std::clamp(xi, 0.0f, float(width_ - 1)));
        int cy = int(std::clamp(yi, 0.0f, float(height_ - 1)));
        return at(cx, cy);
    };
    Rgba top = Mix(px(x0f, y0f), px(x0f + 1, y0f), tx);
    Rgba bottom = Mix(px(x0f, y0f + 1), px(x0f + 1, y0f + 1), tx);
    return Mix(top, bottom, ty);
}

Rgba Over(const Rgba& dst, const Rgba& src, float coverage) {
    float sa = std::clamp(src.a * coverage, 0.0f, 1.0f);
    // With nothing to add, dst is returned as it is, including the colour a transparent pixel may
    // carry.
    if (sa <= 0) return dst;
    // An opaque background needs no division, and its alpha stays exactly 1.
    if (dst.a >= 1.0f) return {dst.r + (src.r - dst.r) * sa, dst.g + (src.g - dst.g) * sa, dst.b + (src.b - dst.b) * sa, 1.0f};
    // Otherwise each colour counts by the alpha it contributes. With both alphas 0.5 and full
    // coverage, sa is 0.5, da is 0.25 and oa is 0.75, so src makes up two thirds of the colour.
    float da = dst.a * (1 - sa);
    float oa = sa + da;
    if (oa <= 0) return {};
    return {(src.r * sa + dst.r * da) / oa, (src.g * sa + dst.g * da) / oa, (src.b * sa + dst.b * da) / oa, oa};
}

void Image::Blend(int x, int y, const Rgba& c, float coverage) {
    // Pixels outside the image are skipped, which is why Composite can place src partly beyond the
    // edges, even at negative positions, without checking.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Rgba& d = at(x, y);
    d = Over(d, c, coverage);
}

void Image::Composite(const Image& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) Blend(x + sx, y + sy, src.at(sx, sy), opacity);
}

namespace {
// Premultiplied working pixel for the filters.
struct Pm {
    float r = 0, g = 0, b = 0, a = 0;
};

// Blurs along one axis with a running sum, so the cost per pixel doesn't grow with the radius.
// Blur calls it once across and once down to cover a square.
void BoxPass(std::vector<Pm>& px, int w, int h, int radius, bool horizontal, bool wrap) {
    if (radius <= 0) return;
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<Pm> line(static_cast<size_t>(n)), out(static_cast<size_t>(n));
    float inv = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return horizontal ? size_t(l) * size_t(w) + size_t(i) : size_t(i) * size_t(w) + size_t(l); };
        // The line is copied first because the running sum later subtracts the original values of
        // pixels behind i.
        for (int i = 0; i < n; ++i) line[size_t(i)] = px[idx(i)];
        // Past the ends, wrap continues on the opposite side so that tiles join up. Otherwise the
        // end pixel is repeated, which keeps the border from fading.
        auto get = [&](int i) -> const Pm& {
            if (wrap) return line[size_t(Wrap(i, n))];
            return line[size_t(std::clamp(i, 0, n - 1))];
        };
        Pm acc;
        // Fills the window for pixel 0, which already reaches radius pixels beyond the start of
        // the line.
        for (int i = -radius; i <= radius; ++i) {
            const Pm& p = get(i);
            acc.r += p.r, acc.g += p.g, acc.b += p.b, acc.a += p.a;
        }
        for (int i = 0; i < n; ++i) {
            out[size_t(i)] = {acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv};
            // After storing pixel i, the window moves on by one. With radius 2 and i = 5 it holds
            // 3 to 7, so 8 is added and 3 is taken away.
            const Pm& add = get(i + radius + 1);
            const Pm& sub = get(i - radius);
            acc.r += add.r - sub.r, acc.g += add.g - sub.g, acc.b += add.b - sub.b, acc.a += add.a - sub.a;
        }
        for (int i = 0; i < n; ++i) px[idx(i)] = out[size_t(i)];
    }
}
}  // namespace

Image Blur(const Image& src, float radius, bool wrap) {
    int w = src.width(), h = src.height();
    std::vector<Pm> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba& c = src.at(x, y);
            // Colours are multiplied by alpha before the filter and divided by it afterwards.
            // Otherwise the black stored in empty pixels would darken soft edges.
            px[size_t(y) * size_t(w) + size_t(x)] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
    // Three box passes of this radius approximate a Gaussian of standard deviation ~radius.
    int r = std::max(0, int(std::lround(radius * 0.95f)));
    // A small radius may round to 0, which makes the passes do nothing: 0.5 * 0.95 = 0.475 does
    // so, while a radius of 1 gives 1.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(px, w, h, r, true, wrap);
        BoxPass(px, w, h, r, false, wrap);
    }
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pm& p = px[size_t(y) * size_t(w) + size_t(x)];
            Rgba& o = out.at(x, y);
            // Where almost no alpha is left, dividing would blow up rounding errors into random
            // colours, so the pixel is cleared.
            if (p.a > 1e-6f) o = {p.r / p.a, p.g / p.a, p.b / p.a, std::min(1.0f, p.a)};
            else o = {};
        }
    return out;
}

Image Resize(const Image& src, int width, int height) {
    Image out(width, height);
    float sx = float(src.width()) / float(width), sy = float(src.height()) / float(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each target pixel averages a block of the source: going from 100 to 50 wide, pixel 3
            // covers 6 and 7. The block is at least one pixel wide, so enlarging repeats source
            // pixels without smoothing between them.
            int x0 = int(float(x) * sx), x1 = std::max(x0 + 1, int(float(x + 1) * sx));
            int y0 = int(float(y) * sy), y1 = std::max(y0 + 1, int(float(y + 1) * sy));
            Pm acc;
            float n = 0;
            for (int yy = y0; yy < std::min(y1, src.height()); ++yy)
                for (int xx = x0; xx < std::min(x1, src.width()); ++xx) {
                    const Rgba& c = src.at(xx, yy);
                    acc.r += c.r * c.a, acc.g += c.g * c.a, acc.b += c.b * c.a, acc.a += c.a;
                    // n counts transparent pixels too, while the colour is divided by the summed
                    // alpha. One opaque red and one empty pixel thus give pure red with alpha 0.5.
                    n += 1;
                }
            if (acc.a > 1e-6f) out.at(x, y) = {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / n};
        }
    return out;
}

Image Crop(const Image& src, int x, int y, int width, int height) {
    Image out(width, height);
    // Reading goes through wrapped, so a rectangle reaching past an edge continues from the
    // opposite side.
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) out.at(xx, yy) = src.wrapped(x + xx, y + yy);
    return out;
}

namespace {
// For every pixel, the distance in pixels to the nearest pixel whose alpha is at least half, searched
// within a radius (brute force: the images are small and the radii a few pixels).
std::vector<float> DistanceToOpaque(const Image& img, int radius) {
    int w = img.width(), h = img.height();
    // radius + 1 stands for "nothing found within the search", which callers can treat as too far
    // away.
    std::vector<float> d(size_t(w) * size_t(h), float(radius + 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (img.at(x, y).a >= 0.5f) {
                d[size_t(y) * size_t(w) + size_t(x)] = 0;
                continue;
            }
            float best = float(radius + 1);
            for (int dy = -radius; dy <= radius; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                for (int dx = -radius; dx <= radius; ++dx) {
                    int xx = x + dx;
                    if (xx < 0 || xx >= w || img.at(xx, yy).a < 0.5f) continue;
                    best = std::min(best, std::sqrt(float(dx * dx + dy * dy)));
                }
            }
            d[size_t(y) * size_t(w) + size_t(x)] = best;
        }
    return d;
}
}  // namespace

// Coverage fades over one pixel at the outer rim. For a width of 2, distance 1 is fully covered, 2
// is half covered and 2.5 or more is left alone. The search radius is then 3, and its "not found"
// value of 4 also gives no coverage.
void OutlineAlpha(Image& img, float width, const Rgba& colour) {
    int radius = int(std::ceil(width)) + 1;
    // Distances are measured before any pixel changes, or the new outline would count as opaque
    // and grow outwards from itself.
    std::vector<float> d = DistanceToOpaque(img, radius);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float cov = std::clamp(width + 0.5f - d[size_t(y) * size_t(img.width()) + size_t(x)], 0.0f, 1.0f);
            if (cov <= 0) continue;
            Rgba top = img.at(x, y);
            Rgba under = WithAlpha(colour, colour.a * cov);
            // The existing pixel is laid over the outline colour, not the reverse, so
            // half-transparent edge pixels keep their colour and blend into the outline.
            img.at(x, y) = Over(under, top, 1.0f);
        }
}

void GlowAlpha(Image& img, float radius, const Rgba& colour, float strength) {
    // The mask holds the image's alpha in a flat colour. It is a separate image, so the blur is
    // finished before img is altered.
    Image mask(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) mask.at(x, y) = WithAlpha(colour, img.at(x, y).a);
    Image halo = Blur(mask, radius);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // strength is applied before the cap at 1 and the colour's own alpha after it, so that
            // alpha limits the halo. A blurred value of 0.6 with strength 2 is capped at 1, and a
            // colour alpha of 0.5 then makes it 0.5.
            Rgba under = WithAlpha(colour, std::min(1.0f, halo.at(x, y).a * strength) * colour.a);
            img.at(x, y) = Over(under, img.at(x, y), 1.0f);
        }
}

void BleedColour(Image& img) {
    int w = img.width(), h = img.height();
    std::vector<uint8_t> known(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) known[size_t(y) * size_t(w) + size_t(x)] = img.at(x, y).a > 0 ? 1 : 0;
    // Every pass carries the colour one pixel further out, so it reaches six pixels from the
    // visible parts. Empty pixels beyond that keep what they had.
    for (int pass = 0; pass < 6; ++pass) {
        // Pixels filled in this pass are marked in a copy, so they don't serve as sources until
        // the next one. Otherwise colour would run along the direction of the scan.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[size_t(y) * size_t(w) + size_t(x)]) continue;
                float r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h || !known[size_t(yy) * size_t(w) + size_t(xx)]) continue;
                        const Rgba& c = img.at(xx, yy);
                        r += c.r, g += c.g, b += c.b, n += 1;
                    }
                if (n > 0) {
                    // The alpha stays 0, so the picture looks the same by itself. Only filtering
                    // that mixes in these pixels shows the difference.
                    img.at(x, y) = {r / n, g / n, b / n, 0};
                    next[size_t(y) * size_t(w) + size_t(x)] = 1;
                }
            }
        known.swap(next);
    }
}

// The limit is half an 8-bit step below 1, so alphas that ToByte would round to 255 count as
// opaque.
bool IsOpaque(const Image& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y).a < 1.0f - 0.5f / 255.0f) return false;
    return true;
}

// Adding 0.5 turns the cut-off of the conversion into rounding: 0.5 becomes 128. Clamping comes
// first so that the result fits in a byte.
static uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<uint8_t> EncodePng(const Image& img) {
    // The channel count decides the buffer size, the loop below and the row length passed to stb,
    // so all of them must use n.
    int n = IsOpaque(img) ? 3 : 4;
    std::vector<uint8_t> px(size_t(img.width()) * size_t(img.height()) * size_t(n));
    size_t i = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba& c = img.at(x, y);
            px[i++] = ToByte(c.r), px[i++] = ToByte(c.g), px[i++] = ToByte(c.b);
            if (n == 4) px[i++] = ToByte(c.a);
        }
    std::vector<uint8_t> out;
    // stb hands over the encoded bytes through the callback, which appends them to out. If
    // encoding fails, out stays empty, and WritePng treats that as an error.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            const auto* p = static_cast<const uint8_t*>(data);
            o->insert(o->end(), p, p + size);
        },
        &out, img.width(), img.height(), n, px.data(), img.width() * n);
    return out;
}

// An existing file is replaced, but a missing folder is not created. Opening and writing share one
// check, because a stream that failed to open stays in its failed state. error is set only when
// false is returned.
bool WritePng(const std::string& path, const Image& img, std::string& error) {
    std::vector<uint8_t> bytes = EncodePng(img);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!bytes.empty() && f) f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (bytes.empty() || !f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace artgen
