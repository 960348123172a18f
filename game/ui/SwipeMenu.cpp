// The swipe strip.
#include "game/ui/SwipeMenu.h"

#include "engine/input/input.h"
#include "engine/scene/transform.h"
#include "engine/ui/scrollbar.h"

namespace game {

// Snaps a scroll bar to evenly spaced stops, one per child, and scales the children to match.
// While the left button is held, scroll_pos follows the bar. After release it keeps its last
// value, so the chosen stop stays the same while the bar moves.
void SwipeMenu::Update() {
    const int n = int(transform().childCount());
    if (n < 2) return;  // one child has no neighbours to snap between
    engine::ui::Scrollbar* bar = scrollbar ? scrollbar->GetComponent<engine::ui::Scrollbar>() : nullptr;
    pos.resize(size_t(n));
    // Five children give a step of 0.25, stops at 0, 0.25, 0.5, 0.75 and 1, and a reach of 0.125
    // either side.
    const float step = 1.0f / float(n - 1), h = 0.5f * step;
    for (int i = 0; i < n; ++i) pos[size_t(i)] = float(i) * step;
    if (engine::Input::GetMouseButton(engine::MouseButton::Left)) {
        if (bar) scroll_pos = bar->value();
    } else if (bar) {
        for (int i = 0; i < n; ++i)
            if (scroll_pos < pos[size_t(i)] + h && scroll_pos > pos[size_t(i)] - h)
                bar->SetValue(engine::math::LerpUnclamped(bar->value(), pos[size_t(i)], 0.1f));
    }
    for (int i = 0; i < n; ++i) {
        engine::Transform& child = *transform().GetChild(size_t(i));
        const bool current = scroll_pos < pos[size_t(i)] + h && scroll_pos > pos[size_t(i)] - h;
        const float want = current ? 1.0f : 0.8f;
        const engine::Vec3 s = child.localScale();
        child.SetLocalScale({engine::math::LerpUnclamped(s.x, want, 0.1f), engine::math::LerpUnclamped(s.y, want, 0.1f), 0});
    }
}

}  // namespace game
