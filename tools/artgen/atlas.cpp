// Shelf packing of drawings into a power-of-two atlas, and the atlas picture with extruded borders.
//
// Design notes: drawings go tallest first onto shelves, each into the first shelf tall enough with
// room left, else onto a new shelf; every width from 16 up is tried and the smallest picture kept.
// Powers of two keep a rectangle's texture coordinates exact in floating point (x / 2^n), so a sprite
// samples the atlas at exactly the texels it sampled in its own picture.
#include "atlas.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace artgen {

namespace {
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// The layout at one atlas width, its height not yet rounded; height 0 when something does not fit.
AtlasLayout ShelvesAt(const std::vector<std::pair<int, int>>& sizes, int padding, int width) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });
    struct Shelf {
        int y, height, used;
    };
    std::vector<Shelf> shelves;
    AtlasLayout layout;
    layout.width = width;
    layout.places.resize(sizes.size());
    for (size_t i : order) {
        const int w = sizes[i].first, h = sizes[i].second;
        const int cw = w + 2 * padding, ch = h + 2 * padding;
        if (cw > width) return {};
        auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.height >= ch && s.used + cw <= width; });
        if (shelf == shelves.end()) {
            shelves.push_back({layout.height, ch, 0});
            layout.height += ch;
            shelf = shelves.end() - 1;
        }
        layout.places[i] = {shelf->used + padding, shelf->y + padding, w, h};
        shelf->used += cw;
    }
    return layout;
}
}  // namespace

AtlasLayout PackAtlas(const std::vector<std::pair<int, int>>& sizes, int padding, int maxSide) {
    AtlasLayout best;
    for (int width = 16; width <= maxSide; width *= 2) {
        AtlasLayout l = ShelvesAt(sizes, padding, width);
        if (l.places.empty() && !sizes.empty()) continue;
        l.height = NextPowerOfTwo(std::max(l.height, 1));
        if (l.height > maxSide) continue;
        auto worse = [](const AtlasLayout& a, const AtlasLayout& b) {  // a is worse than b
            long long areaA = 1LL * a.width * a.height, areaB = 1LL * b.width * b.height;
            if (areaA != areaB) return areaA > areaB;
            return std::abs(a.width - a.height) > std::abs(b.width - b.height);
        };
        if (best.width == 0 || worse(best, l)) best = std::move(l);
    }
    return best;
}

Image BuildAtlas(const AtlasLayout& layout, const std::vector<Image>& pictures, int padding) {
    Image atlas(layout.width, layout.height);
    for (size_t i = 0; i < pictures.size() && i < layout.places.size(); ++i) {
        const AtlasPlace& p = layout.places[i];
        const Image& pic = pictures[i];
        for (int y = -padding; y < p.height + padding; ++y)
            for (int x = -padding; x < p.width + padding; ++x)
                atlas.at(p.x + x, p.y + y) = pic.at(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
    }
    return atlas;
}

}  // namespace artgen
