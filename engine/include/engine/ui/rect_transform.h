// Interface rectangles: anchors in the parent's rectangle, a pivot, a size and an anchored position.
//
// A RectTransform sits beside the object's Transform. Layout in x and y comes from the rectangle; the
// Transform's scale and rotation, and its local z (depth towards the viewer), still apply when drawn.
// Coordinates are canvas units with y up; the root rectangle is the canvas (Canvas::size()).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};       // lower left anchor, as a fraction of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};       // upper right anchor
    Vec2 pivot{0.5f, 0.5f};           // the point of this rectangle that anchoredPosition places
    Vec2 anchoredPosition{0.0f, 0.0f};  // pivot offset from the anchors' reference point
    Vec2 sizeDelta{100.0f, 100.0f};   // size beyond the distance between the anchors

    // This rectangle inside a parent rectangle, in the parent's coordinates.
    Rect RectIn(const Rect& parent) const;
    // This rectangle in canvas coordinates: through the parent rectangles up to the canvas.
    Rect WorldRect() const;
    // The parent rectangle in canvas coordinates (the canvas itself at the top).
    Rect ParentRect() const;
    Vec2 size() const { return WorldRect().size(); }

    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vec2 size);

    static void Describe(TypeBuilder<RectTransform>& t);
};

}  // namespace engine::ui
