// Pointer hits on interface graphics, and screen points in element coordinates.
#include "engine/ui/raycast.h"

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "src/ui/ui_space.h"

namespace engine::ui {
namespace {

// Finds the raycast targets under a screen point and converts screen points to an element's own
// coordinates. RaycastAll visits the canvases, and HitCanvas takes the point into canvas space,
// walks the elements and tests each rectangle through the inverse of its map. An element whose map
// has no inverse is never hit.
bool Holds(const Rect& r, const Affine& map, Vec2 canvasPoint) {
    Affine inv;
    if (!map.Invert(inv)) return false;
    return r.Contains(inv(canvasPoint));
}

void HitCanvas(Canvas& canvas, Vec2 screen, std::vector<RaycastResult>& out) {
    const CanvasSpace space = SpaceOf(canvas);
    Vec2 p;
    if (!space.FromScreen(screen, p)) return;
    // Marks where this canvas's hits begin, so the reversal at the end leaves those of earlier
    // canvases alone. Hits A, B, C are appended in walk order and end up as C, B, A.
    const size_t first = out.size();
    WalkCanvas(canvas, [&](GameObject& go, const Rect& rect, const Affine& map) {
        bool masked = false;
        for (auto& c : go.components()) {
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            if (dynamic_cast<RectMask2D*>(c.get())) masked = true;
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->raycastTarget || !Holds(rect, map, p) || !GroupsBlockRaycasts(go)) continue;
            out.push_back({&go, g, &canvas, screen});
        }
        // Nothing below a mask is hit outside it.
        return !masked || Holds(rect, map, p);
    });
    std::reverse(out.begin() + long(first), out.end());
}

}  // namespace

void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    static std::vector<Canvas*> canvases;
    CollectCanvases(canvases);
    // The first pass takes canvases without a camera, the second those with one, so overlay hits
    // come ahead of the others.
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            const bool overlay = CanvasCamera(**it) == nullptr;
            if (overlay == (pass == 0)) HitCanvas(**it, screen, out);
        }
}

bool ScreenPointToLocalPointInRectangle(const GameObject& element, Vec2 screen, Vec2& local) {
    Placement pl;
    if (!PlacementOf(element, pl)) return false;
    Vec2 p;
    if (!SpaceOf(*pl.canvas).FromScreen(screen, p)) return false;
    Affine inv;
    if (!pl.map.Invert(inv)) return false;
    const auto* rt = element.GetComponent<RectTransform>();
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    // The result is measured from the pivot. For a rectangle from (100, 50) sized 200 by 100 with
    // a centred pivot, the point (250, 100) gives (50, 0).
    local = inv(p) - (pl.rect.min() + pl.rect.size() * pivot);
    return true;
}

void RectMask2D::Describe(TypeBuilder<RectMask2D>&) {}

}  // namespace engine::ui
