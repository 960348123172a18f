// The arithmetic of the pixel look's passes 0, 1 and 4 on the CPU, pixel for pixel as the shader does it.
// Tests compare the GPU's pictures with these; tools may use them to preview settings.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace game {

class PixelNostalgiaSettings;

namespace pixel_reference {

// RGBA, 8 bits a channel, bottom row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* at(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// The shader inputs, as the command list sets them.
struct Inputs {
    engine::Vec4 bitsPerChannel{1, 1, 1, -1};  // "pn_bitsPerChannel": step per channel, grey step or -1
    std::vector<uint8_t> bayer;                // "pn_orderedBayer": one value per matrix entry, row by row
    int bayerSize = 8;
    float levels = 256;                        // "pn_levels"
    engine::Vec4 screenSize{1, 1, 8, 0};       // "pn_screenSize"
    float invertFlip = 1;                      // "pn_invertFlip"
};
Inputs InputsFor(const PixelNostalgiaSettings& settings, int lowWidth, int lowHeight);

// Nearest source pixel of destination pixel d: floor((d + 0.5) · source / destination).
inline int MapTexel(int d, int sourceSize, int destinationSize) { return ((2 * d + 1) * sourceSize) / (2 * destinationSize); }

// One channel (0..255) quantised to the step's levels, with ordered dithering by threshold b (0..255)
// at strength 256 / levels, or without.
int Quantise(int value, int step, int threshold, int levels, bool dither);

Image Pass0(const Image& source, const Inputs& in, int width, int height);  // pixelate with dithering
Image Pass1(const Image& source, const Inputs& in, int width, int height);  // pixelate without
Image Pass4(const Image& source, const Inputs& in, int width, int height);  // the final pass
Image Enlarge(const Image& source, int width, int height);                  // copy without smoothing
// The whole chain for a camera image (the text and CRT looks are not covered).
Image Chain(const Image& camera, const PixelNostalgiaSettings& settings);

}  // namespace pixel_reference
}  // namespace game
