// Canvases and the canvas scaler.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine::ui {
namespace {
// Keeps the list of enabled canvases and the screen size, and converts that size into canvas
// units. Canvases join the list when enabled and leave when disabled. The size passes through the
// CanvasScaler on the canvas's own object, if there is one, and nothing is cached, so a new screen
// size or scaler setting shows in the next call.
Vec2 g_screen{1920.0f, 1080.0f};
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> all;
    return all;
}
}  // namespace

const std::vector<Ref<Canvas>>& Canvas::allCanvases() {
    auto& all = Registry();
    // Drops handles of destroyed canvases first. The caller gets the list itself, so enabling or
    // disabling a canvas while looping over it invalidates the loop.
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    return all;
}

void Canvas::OnEnable() {
    Ref<Canvas> me = this;
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), me) == all.end()) all.push_back(me);
}

void Canvas::OnDisable() { std::erase(Registry(), Ref<Canvas>(this)); }

Vec2 ScreenSize() { return g_screen; }
void SetScreenSize(Vec2 pixels) { g_screen = pixels; }

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(ScreenSize()) : 1.0f;
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        auto* rt = GetComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vec2(100.0f, 100.0f);
    }
    // A 1920 by 1080 screen at factor 2 makes a canvas of 960 by 540 units.
    return ScreenSize() / scaleFactor();
}

Canvas* Canvas::Of(const GameObject& obj) { return obj.GetComponentInParent<Canvas>(); }

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    ENGINE_FIELD(t, renderMode);
    ENGINE_FIELD(t, sortingOrder);
    ENGINE_FIELD(t, worldCamera);
    ENGINE_FIELD(t, planeDistance);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Zero sizes would otherwise reach the divisions and logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float kx = screen.x / referenceResolution.x;
    const float ky = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // The smaller factor keeps the canvas at least as large as the reference on both axes;
        // Shrink's larger one keeps it at most as large.
        case ScreenMatchMode::Expand: return std::min(kx, ky);
        case ScreenMatchMode::Shrink: return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blend in log space, so that halfway between a 2× wider and a 2× taller screen is 1×.
    const float m = math::Clamp01(matchWidthOrHeight);
    // With kx = 4, ky = 1 and m = 0.5 this gives 2, where a plain average would give 2.5.
    return std::exp2(std::log2(kx) * (1.0f - m) + std::log2(ky) * m);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    ENGINE_FIELD(t, uiScaleMode);
    ENGINE_FIELD(t, scaleFactor);
    ENGINE_FIELD(t, referenceResolution);
    ENGINE_FIELD(t, screenMatchMode);
    ENGINE_FIELD(t, matchWidthOrHeight);
}

}  // namespace engine::ui
