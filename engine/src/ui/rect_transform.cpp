// Interface rectangles.
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

// Derives interface rectangles from anchors, pivot, anchored position and size delta. WorldRect
// asks ParentRect for the rectangle to lay out in, and ParentRect calls WorldRect on the parent,
// so the two climb the tree until a canvas or the screen size ends it. No result is kept, so a
// change to an ancestor shows at the next call.
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 origin = parent.min();
    const Vec2 extent = parent.size();
    const Vec2 lo = origin + extent * anchorMin;
    const Vec2 hi = origin + extent * anchorMax;
    // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give 180. With equal anchors
    // sizeDelta is the size itself.
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 pivotAt = glm::mix(lo, hi, pivot) + anchoredPosition;
    const Vec2 corner = pivotAt - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (parent)
        if (auto* prt = parent->gameObject().GetComponent<RectTransform>()) return prt->WorldRect();
    const GameObject& from = parent ? parent->gameObject() : gameObject();
    if (Canvas* c = Canvas::Of(from)) return c->rect();
    Vec2 screen = ScreenSize();
    return {0, 0, screen.x, screen.y};
}

Rect RectTransform::WorldRect() const {
    // A canvas at the top of a rectangle tree is the canvas area itself.
    const Transform* parent = transform().parent();
    bool parentHasRect = parent && parent->gameObject().GetComponent<RectTransform>();
    if (!parentHasRect)
        if (auto* c = GetComponent<Canvas>()) return c->rect();
    return RectIn(ParentRect());
}

void RectTransform::SetSize(Vec2 size) {
    const Rect parent = ParentRect();
    // Solves the size formula of RectIn for sizeDelta: a width of 150 in a parent 200 wide with
    // anchors 0 and 1 stores -50.
    sizeDelta = size - parent.size() * (anchorMax - anchorMin);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    ENGINE_FIELD(t, anchorMin);
    ENGINE_FIELD(t, anchorMax);
    ENGINE_FIELD(t, pivot);
    ENGINE_FIELD(t, anchoredPosition);
    ENGINE_FIELD(t, sizeDelta);
}

}  // namespace engine::ui
