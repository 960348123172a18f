// Images in memory: straight-alpha float pixels, compositing, filters and PNG encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// A colour with straight (not premultiplied) alpha, each channel 0..1, in sRGB as it is stored.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB as an opaque colour, or with the given alpha.
Rgba Hex(uint32_t rgb, float a = 1.0f);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
// The colour with its red, green and blue scaled by k (alpha unchanged).
Rgba Shade(const Rgba& c, float k);
Rgba WithAlpha(const Rgba& c, float a);

// Pixels row by row from the top; (x + 0.5, y + 0.5) is a pixel's centre in drawing coordinates.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return px_[size_t(y) * size_t(width_) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return px_[size_t(y) * size_t(width_) + size_t(x)]; }
    // Coordinates wrapped around the edges (for tileable work).
    Rgba& wrapped(int x, int y);
    const Rgba& wrapped(int x, int y) const;
    // Bilinear sample at drawing coordinates, clamped to the edges.
    Rgba Sample(float x, float y) const;

    // Paints colour c over the pixel with the given coverage (source-over).
    void Blend(int x, int y, const Rgba& c, float coverage);
    // Copies src over this image with its top-left corner at (x, y), source-over, scaled by opacity.
    void Composite(const Image& src, int x, int y, float opacity = 1.0f);

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> px_;
};

// Source-over of straight-alpha colours.
Rgba Over(const Rgba& dst, const Rgba& src, float coverage);

// Separable box blur repeated three times (close to a Gaussian), alpha-weighted so that transparent
// pixels lend no colour. wrap makes the blur tileable.
Image Blur(const Image& src, float radius, bool wrap = false);
// The image scaled to a new size by averaging (box filter), alpha-weighted.
Image Resize(const Image& src, int width, int height);
// The image cut to a rectangle.
Image Crop(const Image& src, int x, int y, int width, int height);

// A dark (or any colour) outline of the given width around the opaque parts of an image with
// alpha, drawn beneath them; the image grows by nothing, so leave a margin.
void OutlineAlpha(Image& img, float width, const Rgba& colour);
// A soft halo of colour around the opaque parts, beneath them.
void GlowAlpha(Image& img, float radius, const Rgba& colour, float strength = 1.0f);
// Gives fully transparent pixels the colour of nearby opaque ones, so filtered edges show no fringe.
void BleedColour(Image& img);

// True when every pixel is fully opaque.
bool IsOpaque(const Image& img);
// 8-bit channels: value = round(clamp(v) * 255). RGB when the image is opaque, else RGBA.
std::vector<uint8_t> EncodePng(const Image& img);
bool WritePng(const std::string& path, const Image& img, std::string& error);

}  // namespace artgen
