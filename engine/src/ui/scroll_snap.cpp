// The scroll-snap panel view: layout, swipes, the glide to the current panel and its notification.
#include "engine/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "engine/ui/button.h"
#include "engine/ui/raycast.h"

namespace engine::ui {
namespace {
// Lays the content's children out as a row of page-wide panels and slides the content so the
// current one fills the page. Buttons, GoToPanel and the end of a swipe just choose a panel
// through SetCurrent, which notifies at once; LateUpdate then glides the content there over the
// following frames. Layout must run before any of this, so methods that can be called ahead of
// Start run it themselves while laidOut_ is unset. A drag suspends the glide until it ends.
float SnapUnscaledDelta() { return Engine::HasCurrent() ? Engine::Current().clock().unscaledDeltaTime : 0.0f; }
// Panels: the content's children that are not being destroyed.
template <class F>
void ForEachPanel(RectTransform* content, F&& fn) {
    if (!content) return;
    int i = 0;
    // Children on their way out are skipped without using up a number, so panel indices stay free
    // of gaps.
    for (Transform* child : content->transform().children())
        if (!child->gameObject().pendingDestroy() && !child->gameObject().destroyed()) fn(child->gameObject(), i++);
}
}  // namespace

int ScrollSnap::panelCount() const {
    int n = 0;
    ForEachPanel(content.get(), [&](GameObject&, int) { ++n; });
    return n;
}

float ScrollSnap::PageWidth() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->size().x : 0.0f;
}

void ScrollSnap::Layout() {
    RectTransform* c = content.get();
    if (!c) return;
    const float w = PageWidth();
    const int n = panelCount();
    // Anchor and pivot sit on the left edge, so moving the content left by whole pages brings up
    // later panels.
    c->anchorMin = Vec2(0, 0);
    c->anchorMax = Vec2(0, 1);
    c->pivot = Vec2(0, 0.5f);
    c->sizeDelta = Vec2(w * float(std::max(n, 1)), 0);
    ForEachPanel(c, [&](GameObject& go, int i) {
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt) return;
        rt->anchorMin = rt->anchorMax = Vec2(0, 0.5f);
        rt->pivot = Vec2(0.5f);
        // Centres panel i on its page: with pages 300 wide, panel 2 sits at 750 from the content's
        // left edge.
        rt->anchoredPosition = Vec2((float(i) + 0.5f) * w, 0);
        if (fitPanels) rt->sizeDelta = Vec2(w, c->size().y);
    });
    // Brings a starting panel out of range, or an index left over after a removal, back to an
    // existing panel. The position below is set directly, without a glide.
    current_ = std::clamp(current_, 0, std::max(n - 1, 0));
    c->anchoredPosition.x = PositionOf(current_);
    laidOut_ = true;
}

void ScrollSnap::SetCurrent(int panel) {
    const int n = panelCount();
    panel = std::clamp(panel, 0, std::max(n - 1, 0));
    // After the clamp, going past the last panel ends here, so no change is announced.
    if (panel == current_) return;
    current_ = panel;
    // Handlers of the first event may destroy this view; the second event is then skipped.
    Ref<ScrollSnap> self = this;
    onPanelChanged.Invoke(EventArg(panel));
    if (self) panelChanged.Invoke(panel);
}

void ScrollSnap::GoToPanel(int index) {
    if (!laidOut_) Layout();
    SetCurrent(index);
}
void ScrollSnap::NextPanel() { GoToPanel(current_ + 1); }
void ScrollSnap::PreviousPanel() { GoToPanel(current_ - 1); }

void ScrollSnap::RemovePanel(int index) {
    GameObject* victim = nullptr;
    ForEachPanel(content.get(), [&](GameObject& go, int i) {
        if (i == index) victim = &go;
    });
    if (!victim) return;
    // Detached at once, so the count and the layout below already leave it out.
    victim->transform().SetParent(nullptr);
    Destroy(victim);
    const float x = content ? content->anchoredPosition.x : 0;
    const int n = panelCount();
    // Must be worked out before Layout, which clamps current_. With three panels and the last one
    // current, removing a panel leaves n = 2, so 2 >= 2 holds and Layout falls back to panel 1.
    const bool moved = current_ >= n;
    Layout();
    if (!moved && content) content->anchoredPosition.x = x;  // keep gliding from where it was
    if (moved) {
        // The current panel went away from the end: the one before it is current now.
        Ref<ScrollSnap> self = this;
        onPanelChanged.Invoke(EventArg(current_));
        if (self) panelChanged.Invoke(current_);
    }
}

Vec2 ScrollSnap::Local(Vec2 screen) const {
    Vec2 local(0);
    ScreenPointToLocalPointInRectangle(gameObject(), screen, local);
    return local;
}

void ScrollSnap::OnInitializePotentialDrag(PointerEventData&) { speed_ = 0; }

void ScrollSnap::OnBeginDrag(PointerEventData& data) {
    if (!useSwipeGestures || !content || data.button != PointerButton::Left) return;
    if (!laidOut_) Layout();
    dragging_ = true;
    dragStartX_ = lastX_ = Local(data.position).x;
    contentStartX_ = content->anchoredPosition.x;
    speed_ = 0;
}

void ScrollSnap::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    if (!useSwipeGestures) {
        // Switching swipes off in the middle of a drag drops it, and LateUpdate glides back to the
        // current panel.
        dragging_ = false;
        return;
    }
    const float x = Local(data.position).x;
    const float dt = SnapUnscaledDelta();
    // A running average of the pointer speed in units per second, so the swipe test on release
    // does not hang on a single event.
    if (dt > 0) speed_ = math::LerpUnclamped(speed_, (x - lastX_) / dt, std::min(1.0f, dt * 10));
    lastX_ = x;
    const float w = PageWidth();
    // The content can be pulled a third of a page past the first and last panel: 100 units for
    // pages 300 wide.
    const float lo = PositionOf(std::max(panelCount() - 1, 0)) - w / 3, hi = w / 3;
    content->anchoredPosition.x = std::clamp(contentStartX_ + (x - dragStartX_), lo, hi);
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    if (!dragging_ || !content) return;
    dragging_ = false;
    const float w = PageWidth();
    if (w <= 0) return;
    const int startPanel = int(std::lround(-contentStartX_ / w));
    int target;
    // A fast swipe goes one panel on from where the drag began, however far it went; leftward
    // movement leads to the next panel. A slow one settles on the nearest: at -440 with pages 300
    // wide, 1.47 rounds to panel 1. SetCurrent clamps the result.
    if (std::fabs(speed_) >= swipeVelocityThreshold) target = startPanel + (speed_ < 0 ? 1 : -1);
    else target = int(std::lround(-content->anchoredPosition.x / w));
    SetCurrent(target);
}

void ScrollSnap::LateUpdate() {
    RectTransform* c = content.get();
    if (!c || dragging_) return;
    if (!laidOut_) Layout();
    const float target = PositionOf(current_);
    float& x = c->anchoredPosition.x;
    if (x == target) return;
    // Shrinks the remaining distance by a factor that depends on elapsed time, not frame count: a
    // speed of 10 over 0.1 s leaves about 37 percent.
    x = target + (x - target) * std::exp(-transitionSpeed * SnapUnscaledDelta());
    // The curve never quite arrives, so the last half unit is jumped and the equality test above
    // can end the glide.
    if (std::fabs(x - target) < 0.5f) x = target;
}

void ScrollSnap::Start() {
    if (laidOut_) return;  // already sent somewhere
    current_ = startingPanel;
    Layout();
}

void ScrollSnap::OnEnable() {
    if (Button* b = previousButton.get()) {
        // Kept apart from the field, so OnDisable unsubscribes from the button that was actually
        // bound.
        prevBound_ = b;
        prevToken_ = b->clicked.Subscribe([this] { PreviousPanel(); });
    }
    if (Button* b = nextButton.get()) {
        nextBound_ = b;
        nextToken_ = b->clicked.Subscribe([this] { NextPanel(); });
    }
}

void ScrollSnap::OnDisable() {
    if (Button* b = prevBound_.get()) b->clicked.Unsubscribe(prevToken_);
    if (Button* b = nextBound_.get()) b->clicked.Unsubscribe(nextToken_);
    prevBound_ = nextBound_ = nullptr;
    // Without this a drag cut short by disabling would keep LateUpdate from gliding once enabled
    // again.
    dragging_ = false;
}

void ScrollSnap::CheckAuthoring(const ScrollSnap& view, SceneCheckReport& report) { report.Require(view.content, "content"); }

void ScrollSnap::Describe(TypeBuilder<ScrollSnap>& t) {
    ENGINE_FIELD(t, content);
    ENGINE_FIELD(t, startingPanel);
    ENGINE_FIELD(t, previousButton);
    ENGINE_FIELD(t, nextButton);
    ENGINE_FIELD(t, useSwipeGestures);
    ENGINE_FIELD(t, swipeVelocityThreshold);
    ENGINE_FIELD(t, transitionSpeed);
    ENGINE_FIELD(t, fitPanels);
    ENGINE_FIELD(t, onPanelChanged);
    ENGINE_METHOD(t, GoToPanel);
    ENGINE_METHOD(t, NextPanel);
    ENGINE_METHOD(t, PreviousPanel);
}

}  // namespace engine::ui
