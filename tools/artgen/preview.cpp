// Contact sheets and the pixel look.
#include "preview.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Image PixelLook(const Image& img, int factor) {
    // Sizes round down but stay at least 1, and the result is a multiple of the factor: 100 pixels
    // at factor 3 shrink to 33 and come back as 99.
    int w = std::max(1, img.width() / factor), h = std::max(1, img.height() / factor);
    Image small = Resize(img, w, h);
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba& c = small.at(x, y);
            // The offset runs from -0.469 to 0.469 of a colour step. A channel at 10.25 steps
            // rounds up to 11 only in the 4 of 16 cells whose offset is at least 0.25, so the area
            // still averages 10.25.
            float t = (float(bayer[y % 4][x % 4]) + 0.5f) / 16.0f - 0.5f;
            auto q = [&](float v) { return std::clamp(std::floor(v * 31.0f + 0.5f + t), 0.0f, 31.0f) / 31.0f; };
            c = {q(c.r), q(c.g), q(c.b), c.a};
        }
    Image out(w * factor, h * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.at(x, y) = small.at(x / factor, y / factor);
    return out;
}

Image Enlarge(const Image& img, int factor) {
    Image out(img.width() * factor, img.height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.at(x, y) = img.at(x / factor, y / factor);
    return out;
}

Image ContactSheet(const std::vector<Image>& pictures, int columns, int gap) {
    int cw = 0, ch = 0;
    for (const Image& p : pictures) cw = std::max(cw, p.width()), ch = std::max(ch, p.height());
    // Rounds up so that a part-filled last row gets its space: 7 pictures in 3 columns need 3
    // rows. `columns` must be at least 1.
    int rows = (int(pictures.size()) + columns - 1) / columns;
    Image sheet(gap + columns * (cw + gap), gap + rows * (ch + gap), Hex(0x202024));
    for (size_t i = 0; i < pictures.size(); ++i) {
        int x0 = gap + int(i % size_t(columns)) * (cw + gap), y0 = gap + int(i / size_t(columns)) * (ch + gap);
        const Image& p = pictures[i];
        // The checker has to be laid before the picture is composited, and covers only the
        // picture's own area, not the whole cell.
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) sheet.at(x0 + x, y0 + y) = ((x / 8 + y / 8) % 2) ? Hex(0x9A9AA2) : Hex(0x6A6A72);
        sheet.Composite(p, x0, y0);
    }
    return sheet;
}

}  // namespace artgen
