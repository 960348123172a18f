// Internal: where interface elements are. A canvas's tree laid out top-down (rectangles, then each
// object's own scale and z turn about its pivot), and how canvas units reach the screen for each render
// mode. Drawing, pointer hits and navigation all use this one arithmetic.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
}

namespace engine::ui {

// A 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty; z is the summed depth of the objects
// (their local z, towards the viewer when negative), which only camera and world canvases show.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0;
    Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty, z + o.z};
    }
    // The inverse map; false (and identity) when it is singular.
    bool Invert(Affine& out) const;

};

// The object's own scale and rotation about its pivot point, in canvas units.
Affine LocalVisual(const Transform& t, Vec2 pivot);

// How one canvas's units reach the screen: scaled (overlay canvases, and camera canvases without a
// camera) or through the world and a camera (camera and world canvases).
struct CanvasSpace {
    Canvas* canvas = nullptr;
    bool projected = false;
    float scale = 1;            // pixels per canvas unit when not projected
    Mat4 toWorld{1.0f};         // canvas units (x, y, 0) to world, when projected
    Camera* camera = nullptr;   // the camera that shows (and hits) a projected canvas

    Vec2 ToScreen(Vec2 canvasPoint) const;
    // The canvas point under a screen point; false when the pointer's ray misses the canvas plane.
    bool FromScreen(Vec2 screen, Vec2& canvasPoint) const;
};

// camera: for world canvases, the camera that looks at them (null: the canvas's own or the main one).
CanvasSpace SpaceOf(Canvas& canvas, Camera* camera = nullptr);
// The camera a camera or world canvas is drawn and hit with, or null (then it acts as an overlay).
Camera* CanvasCamera(const Canvas& canvas);

// Where an element is: its rectangle and the map from that rectangle's coordinates to canvas units.
struct Placement {
    Canvas* canvas = nullptr;
    Rect rect;
    Affine map;
};
// Computed up the parents to the canvas; false when the object is not under a canvas.
bool PlacementOf(const GameObject& obj, Placement& out);
// The axis-aligned screen box of an element's rectangle; false when it is not under a canvas.
bool ScreenBounds(const GameObject& obj, Rect& out);

// Walks a canvas's tree in drawing order (depth first, parents before children), skipping inactive
// objects. visit(GameObject&, const Rect&, const Affine&) returns false to skip the object's children;
// leave(GameObject&) follows the children of each object visited.
template <class Visit, class Leave>
void WalkCanvas(Canvas& canvas, Visit&& visit, Leave&& leave);
template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
    WalkCanvas(canvas, visit, [](GameObject&) {});
}

namespace detail {
template <class Visit, class Leave>
void Walk(GameObject& go, const Rect& parentRect, const Affine& parentMap, bool root, Visit& visit, Leave& leave) {
    if (!go.activeInHierarchy()) return;
    Rect rect = parentRect;
    Affine map = parentMap;
    if (!root)
        if (auto* rt = go.GetComponent<RectTransform>()) {
            rect = rt->RectIn(parentRect);
            map = parentMap * LocalVisual(go.transform(), rect.min() + rect.size() * rt->pivot);
        }
    if (!visit(go, rect, map)) return;
    for (Transform* child : go.transform().children()) Walk(child->gameObject(), rect, map, false, visit, leave);
    leave(go);
}
}  // namespace detail

template <class Visit, class Leave>
void WalkCanvas(Canvas& canvas, Visit&& visit, Leave&& leave) {
    detail::Walk(canvas.gameObject(), canvas.rect(), Affine{}, true, visit, leave);
}

// The running root canvases (nested canvases belong to their parent's tree), in drawing order: by
// sorting order, then the order they became enabled.
void CollectCanvases(std::vector<Canvas*>& out);

}  // namespace engine::ui
