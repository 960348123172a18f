// Looking at the pictures as a player will: contact sheets and the game's pixel look.
#pragma once

#include <vector>

#include "image.h"

namespace artgen {

// The picture shrunk by `factor`, quantised to 5 bits a channel with ordered dithering, and blown
// back up with square pixels (roughly what the camera effect does to the world).
Image PixelLook(const Image& img, int factor);
// Square pixels: each pixel becomes factor × factor.
Image Enlarge(const Image& img, int factor);
// Pictures laid out in rows of `columns` on a dark ground, with a gap between them; transparent
// pictures are shown over a checker.
Image ContactSheet(const std::vector<Image>& pictures, int columns, int gap = 6);

}  // namespace artgen
