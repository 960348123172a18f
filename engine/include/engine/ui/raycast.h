// Pointer hits: the interface graphics under a screen point, topmost first.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;   // valid for the current frame's work only
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 screenPosition{0, 0};
};

// Every running graphic with raycastTarget set whose rectangle holds the point (screen pixels, origin
// at the bottom left), inside every mask above it, and whose canvas groups block the pointer. Order:
// overlay canvases above camera and world ones, higher sorting order above lower, later drawn above
// earlier. out is cleared first (keep one vector to avoid allocating each frame).
void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);

// The screen point in the local coordinates of an element's rectangle (origin at its pivot, canvas
// units); false when the element is not under a canvas or the point's ray misses the canvas.
bool ScreenPointToLocalPointInRectangle(const GameObject& element, Vec2 screenPoint, Vec2& local);

}  // namespace engine::ui
