// Texture atlases: many drawings packed into one picture, so that the sprites showing them share a
// texture and draw in one batch.
#pragma once

#include <vector>

#include "image.h"

namespace artgen {

// Pixels of border around every drawing in an atlas, filled with copies of the drawing's edge pixels:
// a bilinear read at the rim of a rectangle never reaches a neighbour (nor would the first mip levels).
constexpr int kAtlasPadding = 4;

// A drawing's place in an atlas, in atlas pixels from the top-left (as Image counts).
struct AtlasPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasLayout {
    int width = 0, height = 0;  // both powers of two; 0 when the drawings do not fit
    std::vector<AtlasPlace> places;  // one per drawing, in the order given
};

// Places drawings of the given sizes (width, height) on shelves, each with `padding` pixels of its own
// all round, in the smallest power-of-two picture (least area, then the squarer) no side of which
// exceeds maxSide. The same sizes always give the same layout.
AtlasLayout PackAtlas(const std::vector<std::pair<int, int>>& sizes, int padding, int maxSide = 4096);

// The atlas picture: each drawing copied to its place, its edge pixels repeated over its padding.
// pictures[i] must have the size of layout.places[i].
Image BuildAtlas(const AtlasLayout& layout, const std::vector<Image>& pictures, int padding);

}  // namespace artgen
