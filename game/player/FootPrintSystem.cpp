// FootPrintSystem: the picture's copy, its colour census and painting.
#include "game/player/FootPrintSystem.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

void FootPrintSystem::Describe(engine::TypeBuilder<FootPrintSystem>& t) {
    ENGINE_FIELD(t, drawColor);
    ENGINE_FIELD(t, mousePos);
}

void FootPrintSystem::Start() {
    auto* image = GetComponent<engine::ui::Image>();
    // Returning here leaves texture_ null, which also turns off Update and PaintAt.
    if (!image || image->sprite.empty()) {
        engine::LogWarning(engine::Str("FootPrintSystem on \"", gameObject().path(), "\" has no picture to inspect"));
        return;
    }
    if (auto picture = engine::Texture2D::Load(image->sprite)) Inspect(*picture);
}

// Builds a new texture on each call, so anyone still holding the pointer from an earlier call
// keeps the old copy.
void FootPrintSystem::Inspect(const engine::Texture2D& picture) {
    const int w = picture.width(), h = picture.height();
    texture_ = std::make_shared<engine::Texture2D>(w, h);
    // Point filtering keeps a single painted pixel sharp instead of blending it with its
    // neighbours.
    texture_->SetFilterMode(engine::FilterMode::Point);
    std::set<uint32_t> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color32 c = picture.GetPixel32(x, y);
            texture_->SetPixel(x, y, c.ToColor());
            // Packs the colour as 0xRRGGBB, so 255, 128, 0 becomes 0xFF8000. Alpha is left out:
            // pixels that differ only in alpha count as one colour. The set also sorts, so the log
            // runs from the lowest value to the highest.
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    texture_->Apply();
    engine::Log(engine::Str("Totalpixels ", w * h));
    engine::Log(engine::Str("Indexedcolorsz ", colours.size()));
    for (uint32_t rgb : colours) {
        // Exactly fits "#", six hex digits and the terminator; the packed value never exceeds
        // 0xFFFFFF.
        char line[8];
        std::snprintf(line, sizeof line, "#%06X", unsigned(rgb));
        engine::Log(line);
    }
}

void FootPrintSystem::PaintAt(engine::Vec2 pixel) {
    if (!texture_) return;
    // A plain cast rounds towards zero and would turn -0.4 into pixel 0. Floor gives -1, which the
    // bounds check rejects.
    const int x = int(std::floor(pixel.x)), y = int(std::floor(pixel.y));
    if (x < 0 || y < 0 || x >= texture_->width() || y >= texture_->height()) return;
    texture_->SetPixel(x, y, drawColor);
    texture_->Apply();
}

void FootPrintSystem::Update() {
    if (!texture_ || !engine::Input::GetMouseButton(engine::MouseButton::Left)) return;
    // The pointer over the picture's rectangle, in the picture's pixels.
    if (auto* rt = GetComponent<engine::ui::RectTransform>()) {
        const engine::ui::Rect r = rt->WorldRect();
        // An empty rectangle would divide by zero below.
        if (r.width <= 0 || r.height <= 0) return;
        const engine::Vec2 m = engine::Input::MousePosition();
        // Scales from the displayed size to the texture's. With the rectangle at x 100 and 200
        // wide, and a texture 50 wide, a pointer at 150 gives 12.5, so column 12 is painted.
        mousePos = {(m.x - r.x) / r.width * float(texture_->width()), (m.y - r.y) / r.height * float(texture_->height())};
    }
    // Without a RectTransform, mousePos keeps the value it already had and that pixel is painted.
    PaintAt(mousePos);
}

}  // namespace game
