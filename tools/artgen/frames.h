// Picture frames for the gallery images, one look per art group.
#pragma once

#include <cstdint>
#include <functional>

#include "image.h"

namespace artgen {

enum class FrameStyle { Painted, Weathered, Ink, Terracotta, Charcoal, Cardboard, Bamboo, Locked };

// Width of every frame's border in pixels.
constexpr int kFrameBorder = 8;

// A w × h picture: `paint` draws the inner (w - 2·border) × (h - 2·border) picture, which is then set
// in a frame of the given style.
Image Framed(int w, int h, FrameStyle style, uint64_t seed, const std::function<void(Image&)>& paint);
// Just the frame, over a transparent middle.
void DrawFrame(Image& img, FrameStyle style, uint64_t seed, int border = kFrameBorder);

}  // namespace artgen
