// Generates the glyph ramp of the text look from a monospaced font.
#include "game/rendering/AsciiLut.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/font.h"

namespace game {

// Builds a strip of glyph cells ordered from least to most ink, so a position along it stands for
// a brightness. Each character of the ramp is drawn into its own cell, the cells are sorted by
// their measured coverage, and the result is written out as grey pixels. LoadAsciiLutGradient
// tries the cache first, then a PNG file, and calls this last.
std::shared_ptr<engine::Texture2D> MakeAsciiLutGradient() {
    const std::string ramp = " .:-=+*#%@";
    const int cell = kAsciiLutCell, count = int(ramp.size());
    std::vector<std::vector<uint8_t>> cells(size_t(count), std::vector<uint8_t>(size_t(cell * cell), 0));
    auto font = engine::Font::DefaultMonospace();
    for (int g = 0; g < count; ++g) {
        // Among the 10 characters, rank 0 stays empty, rank 3 fills about a third of the rows and
        // rank 9 fills them all.
        if (!font) {
            // No font: a block filled to the glyph's rank.
            for (int y = 0; y < cell * g / (count - 1); ++y)
                for (int x = 0; x < cell; ++x) cells[size_t(g)][size_t(y * cell + x)] = 255;
            continue;
        }
        std::vector<uint8_t> cov;
        int w = 0, h = 0, left = 0, top = 0;
        // A glyph that cannot be rasterized leaves a blank cell, which sorts to the dark end.
        if (!font->Rasterize(uint32_t(ramp[size_t(g)]), float(cell) * 1.25f, cov, w, h, left, top)) continue;
        // Centre the glyph's box in the cell; rows of the cell count from the bottom.
        const int ox = (cell - w) / 2, oy = (cell - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int cx = ox + x, cy = cell - 1 - (oy + y);
                // Drawn at 1.25 times the cell size, a glyph can be larger than the cell; what
                // sticks out is cropped.
                if (cx >= 0 && cy >= 0 && cx < cell && cy < cell)
                    cells[size_t(g)][size_t(cy * cell + cx)] = cov[size_t(y * w + x)];
            }
    }
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    auto ink = [&](int g) { return std::accumulate(cells[size_t(g)].begin(), cells[size_t(g)].end(), 0); };
    // The measured ink decides the order, not the ramp string; stable sorting keeps cells of equal
    // ink in ramp order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ink(a) < ink(b); });
    auto tex = std::make_shared<engine::Texture2D>(cell * count, cell);
    auto& raw = tex->rawData();
    for (int slot = 0; slot < count; ++slot)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                uint8_t v = cells[size_t(order[size_t(slot)])][size_t(y * cell + x)];
                uint8_t* p = &raw[(size_t(y) * size_t(cell * count) + size_t(slot * cell + x)) * 4];
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
    // Point sampling keeps neighbouring glyphs from blending into each other at the cell edges.
    tex->SetFilterMode(engine::FilterMode::Point);
    tex->SetWrapMode(engine::WrapMode::Clamp);
    tex->Apply();
    return tex;
}

std::shared_ptr<engine::Texture2D> LoadAsciiLutGradient() {
    std::string key = "resources/";
    key += kAsciiLutName;
    if (auto hit = engine::assets::Cached(typeid(engine::Texture2D), key)) return std::static_pointer_cast<engine::Texture2D>(hit);
    std::shared_ptr<engine::Texture2D> tex;
    if (std::filesystem::exists(engine::assets::FullPath(key + ".png"))) tex = engine::Texture2D::Load(key + ".png");
    if (!tex) tex = MakeAsciiLutGradient();
    tex->SetFilterMode(engine::FilterMode::Point);
    tex->SetPath(key);
    // Stored under the same key that is looked up above, so later calls share one texture, loaded
    // or generated.
    engine::assets::Store(typeid(engine::Texture2D), key, tex);
    return tex;
}

}  // namespace game
