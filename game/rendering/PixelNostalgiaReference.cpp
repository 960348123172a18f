// CPU reference of the pixel look. Every step is whole-number arithmetic, as in the shader, so both
// give the same bytes.
#include "game/rendering/PixelNostalgiaReference.h"

#include <algorithm>
#include <cmath>

#include "game/rendering/PixelNostalgiaSettings.h"

namespace game::pixel_reference {
namespace {

// Repeats the shader's passes on the CPU, so that pictures can be compared byte for byte. Chain
// works out the low size, has InputsFor turn the settings into shader inputs, reduces the picture
// with Pass0 or Pass1, then enlarges it and runs Pass4. Both reducing passes go through Pixelate,
// which picks source pixels with MapTexel and rounds each channel with Quantise. A change to the
// shader's arithmetic or to the command list must be made here too.
int StepOf(float v) { return std::clamp(int(std::floor(v + 0.5f)), 1, 128); }

Image Pixelate(const Image& src, const Inputs& in, int w, int h, bool dither) {
    Image out(w, h);
    const int lev = std::clamp(int(std::floor(in.levels + 0.5f)), 1, 4096);
    // The upper limit keeps the lookup below inside the matrix, whose rows are bayerSize long.
    const int n = std::clamp(int(std::floor(in.screenSize.z + 0.5f)), 1, in.bayerSize);
    const bool grey = in.bitsPerChannel.w > 0;
    const int steps[3] = {StepOf(in.bitsPerChannel.x), StepOf(in.bitsPerChannel.y), StepOf(in.bitsPerChannel.z)};
    const int greyStep = grey ? StepOf(in.bitsPerChannel.w) : 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = MapTexel(x, src.width, w), sy = MapTexel(y, src.height, h);
            if (in.invertFlip < 0) sy = src.height - 1 - sy;
            const uint8_t* c = src.at(sx, sy);
            // The matrix repeats every n pixels of the low picture. Without one, 128 is the middle
            // threshold and shifts the result hardly at all.
            const int b = in.bayer.empty() ? 128 : in.bayer[size_t((y % n) * in.bayerSize + (x % n))];
            uint8_t* o = out.at(x, y);
            if (grey) {
                // The weights add up to 1000 and the 500 rounds to nearest: (200, 100, 50) gives
                // 124.
                const int g = (299 * c[0] + 587 * c[1] + 114 * c[2] + 500) / 1000;
                o[0] = o[1] = o[2] = uint8_t(Quantise(g, greyStep, b, lev, dither));
            } else {
                for (int k = 0; k < 3; ++k) o[k] = uint8_t(Quantise(c[k], steps[k], b, lev, dither));
            }
            o[3] = 255;
        }
    return out;
}

}  // namespace

int Quantise(int value, int step, int threshold, int levels, bool dither) {
    // A step of at most 128 leaves at least two levels, so the division by L - 1 at the end is
    // never by zero.
    step = std::clamp(step, 1, 128);
    const int L = 256 / step;  // levels of the channel, 0 .. L − 1 spread over 0 .. 255
    // level = floor(value·(L − 1)/255 + 1/2 + ((2·threshold + 1)/512 − 1/2)·256/levels), over a common denominator.
    long long num, den;
    // Value 100 with step 64 has four levels. Undithered, 855 / 510 gives level 1, which is 85.
    // Dithered at levels 256, threshold 0 still gives 85 but threshold 255 gives level 2, which is
    // 170.
    if (dither) {
        const long long lev = std::clamp(levels, 1, 4096);
        num = 2 * lev * value * (L - 1) + 255 * lev + 255LL * (2 * threshold - 255);
        den = 510 * lev;
    } else {
        num = 2LL * value * (L - 1) + 255;
        den = 510;
    }
    // A strong dither can push dark values below level 0 and bright ones past L - 1, so both ends
    // are limited.
    long long k = num < 0 ? 0 : num / den;
    k = std::min<long long>(k, L - 1);
    return int((2 * k * 255 + (L - 1)) / (2 * (L - 1)));  // round(k · 255 / (L − 1))
}

Inputs InputsFor(const PixelNostalgiaSettings& s, int lowWidth, int lowHeight) {
    Inputs in;
    auto step = [](int bits) { return 256.0f / std::pow(2.0f, float(bits)); };
    in.bitsPerChannel = engine::Vec4(step(s.rBitDepth), step(s.gBitDepth), step(s.bBitDepth), s.grayscale ? step(s.grayscaleDepth) : -1.0f);
    const int index = (s.bayerIndex < 0 || s.bayerIndex > 3) ? 3 : s.bayerIndex;
    in.bayerSize = PixelNostalgiaSettings::MatrixSize(index);
    auto tex = PixelNostalgiaSettings::MakeBayerTexture(index);
    // The four channels of a texel hold the same value, so the first is enough.
    for (int i = 0; i < in.bayerSize * in.bayerSize; ++i) in.bayer.push_back(tex->rawData()[size_t(i) * 4]);
    in.levels = float(s.ditherSeparation);
    in.screenSize = engine::Vec4(float(lowWidth), float(lowHeight), float(in.bayerSize), 0);
    in.invertFlip = 1;
    return in;
}

Image Pass0(const Image& source, const Inputs& in, int width, int height) { return Pixelate(source, in, width, height, true); }
Image Pass1(const Image& source, const Inputs& in, int width, int height) { return Pixelate(source, in, width, height, false); }

Image Pass4(const Image& src, const Inputs& in, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = MapTexel(x, src.width, w), sy = MapTexel(y, src.height, h);
            if (in.invertFlip < 0) sy = src.height - 1 - sy;
            std::copy_n(src.at(sx, sy), 4, out.at(x, y));
        }
    return out;
}

// Default inputs have invertFlip 1, so Pass4 serves as an upright nearest-pixel copy.
Image Enlarge(const Image& src, int w, int h) {
    Inputs plain;
    return Pass4(src, plain, w, h);
}

Image Chain(const Image& camera, const PixelNostalgiaSettings& s) {
    int w, h;
    if (s.matchCameraSize) {
        w = int(s.scalarSize * float(camera.width));
        h = int(s.scalarSize * float(camera.height));
    } else {
        w = int(s.windowSize.x);
        h = int(s.windowSize.y);
    }
    // The same size rule as PixelNostalgia::LowResolution, at least one pixel a side; the two must
    // stay alike.
    w = std::max(1, w), h = std::max(1, h);
    Inputs in = InputsFor(s, w, h);
    Image low = s.doDithering ? Pass0(camera, in, w, h) : Pass1(camera, in, w, h);
    Image endRes = Enlarge(low, camera.width, camera.height);
    // At equal sizes MapTexel returns d itself, so this pass copies pixel for pixel.
    return Pass4(endRes, in, camera.width, camera.height);
}

}  // namespace game::pixel_reference
