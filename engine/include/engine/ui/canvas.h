// Canvases: the root of an interface tree, its drawing order, and the scaler that maps screen pixels to
// canvas units.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// The screen size in pixels the interface lays out for. The window side keeps it current; headless it
// stays at 1920 × 1080 unless set.
Vec2 ScreenSize();
void SetScreenSize(Vec2 pixels);

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;               // higher draws later (on top)
    Ref<Component> worldCamera;         // the camera of ScreenSpaceCamera and WorldSpace canvases
    float planeDistance = 100;          // ScreenSpaceCamera: distance in front of the camera

    // Canvas units per screen pixel inverse: screen pixels / scaleFactor = canvas units.
    float scaleFactor() const;
    // The canvas size in canvas units (screen canvases), and as a rectangle from (0, 0).
    Vec2 size() const;
    Rect rect() const { return {0, 0, size().x, size().y}; }
    // The nearest canvas at or above obj; null when it has none.
    static Canvas* Of(const GameObject& obj);
    // Running canvases, in the order they became enabled (nested ones included).
    static const std::vector<Ref<Canvas>>& allCanvases();

    static void Describe(TypeBuilder<Canvas>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                          // ConstantPixelSize
    Vec2 referenceResolution{800.0f, 600.0f};       // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;                   // 0 follows the width, 1 the height, between blends

    // The scale for a screen of this many pixels.
    float ScaleFor(Vec2 screen) const;

    static void Describe(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine::ui
