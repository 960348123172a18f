// The gallery's 51 framed pictures, one painter per art group, and the locked thumbnail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace artgen {

constexpr int kGalleryWidth = 160, kGalleryHeight = 120;

struct ArtGroup {
    std::string name;  // the group's item names are name + " (1)" ... name + " (count)"
    int level;
    int count;
    // Paints picture n (1-based) of the group, framed, at the gallery size.
    Image (*paint)(int n, uint64_t seed);
};

// The seven groups in save order.
const std::vector<ArtGroup>& ArtGroups();

// The item identifier and file name (relative to the art folder) of picture n of a group.
std::string ItemId(const ArtGroup& g, int n);
std::string ItemFile(const ArtGroup& g, int n);

Image PaintDreamPicture(int n, uint64_t seed);
Image PaintFogPicture(int n, uint64_t seed);
Image PaintInkPicture(int n, uint64_t seed);
Image PaintDesertPicture(int n, uint64_t seed);
Image PaintCharcoalPicture(int n, uint64_t seed);
Image PaintCardboardPicture(int n, uint64_t seed);
Image PaintJunglePicture(int n, uint64_t seed);
Image PaintLockedPicture(uint64_t seed);

}  // namespace artgen
