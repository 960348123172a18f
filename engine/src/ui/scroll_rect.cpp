// Scroll views: bounds, dragging with rubber ends, inertia and the spring back, scroll bars.
//
// Design notes. Positions are the content's anchored position; bounds are the viewport's and the
// content's rectangles in canvas units (a content smaller than the viewport counts as the viewport's
// size, placed by its pivot, so it cannot scroll). The offset is how far the content must move to
// cover the viewport again; each late update, when not dragged, Elastic pulls it back with a critically
// damped spring, otherwise the speed decays by decelerationRate per second.
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "engine/ui/raycast.h"
#include "engine/ui/scrollbar.h"

namespace engine::ui {
namespace {

// A critically damped approach of current to target (the classic game-engine smooth damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps a smoothing time of zero from dividing by zero below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the result lies beyond the target as seen from the start: going from 0 to 10, a
    // result of 10.5 is cut to 10 and the speed dropped, so the spring does not swing back and
    // forth.
    if ((target - current > 0) == (out > target)) {  // overshot
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// How far a pull of `over` past an end shows, for a viewport of size `view`.
float RubberDelta(float over, float view) {
    if (view <= 0) return 0;
    // The shown pull grows ever more slowly and stays below the viewport size. With a view of 100,
    // a pull of 100 shows as about 35.5; the sign of the pull is kept.
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

float UnscaledDelta() { return Engine::HasCurrent() ? Engine::Current().clock().unscaledDeltaTime : 0.0f; }

}  // namespace

// Without a viewport of its own, the view scrolls inside its own rectangle.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds(Bounds2& view, Bounds2& cb) const {
    view = {};
    cb = {};
    RectTransform* v = View();
    RectTransform* c = content.get();
    // With either rectangle absent both bounds stay zero, so LateUpdate finds no offset to
    // correct.
    if (!v || !c) return;
    const Rect vr = v->WorldRect(), cr = c->WorldRect();
    view = {vr.min(), vr.max()};
    Vec2 size = cr.size(), centre = cr.center();
    const Vec2 excess = view.size() - size;
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // Grows small content to the viewport's size around its pivot. Content from 0 to 60
            // with pivot 0 in a view of 100 has an excess of 40, so its centre moves from 30 to 50
            // and the bounds become 0 to 100.
            centre[a] -= excess[a] * (c->pivot[a] - 0.5f);
            size[a] = view.size()[a];
        }
    cb = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction needed if the content were moved by delta, without moving it. With a view
// of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap at the low end and gives -20.
Vec2 ScrollRect::CalculateOffset(const Bounds2& view, const Bounds2& cb, Vec2 delta) const {
    Vec2 offset(0);
    // Zero here turns off the clamp, the rubber ends and the spring together, as they all work
    // from this offset.
    if (movementType == MovementType::Unrestricted) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float lo = cb.min[a] + delta[a], hi = cb.max[a] + delta[a];
        const float minOffset = view.min[a] - lo;  // below zero: a gap at the low end
        const float maxOffset = view.max[a] - hi;  // above zero: a gap at the high end
        // The small tolerance keeps rounding errors from counting as a gap and waking the spring.
        if (minOffset < -0.001f) offset[a] = minOffset;
        else if (maxOffset > 0.001f) offset[a] = maxOffset;
    }
    return offset;
}

// The share of the hidden length that lies before the view: with a view of 0 to 100 and content
// from -50 to 250, 200 is hidden and the result is 50 / 200 = 0.25. With nothing hidden the answer
// is just 0 or 1.
float ScrollRect::NormalizedPosition(int a) const {
    Bounds2 view, cb;
    UpdateBounds(view, cb);
    const float hidden = cb.size()[a] - view.size()[a];
    if (hidden <= 0) return view.min[a] > cb.min[a] ? 1.0f : 0.0f;
    return (view.min[a] - cb.min[a]) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// The reverse of NormalizedPosition: 0.25 with 200 hidden places the content's low edge 50 below
// the view's. Values outside 0 to 1 are not clamped here.
void ScrollRect::SetNormalizedPosition(float value, int a) {
    RectTransform* c = content.get();
    if (!c || std::isnan(value)) return;
    Bounds2 view, cb;
    UpdateBounds(view, cb);
    const float hidden = cb.size()[a] - view.size()[a];
    const float wantedMin = view.min[a] - value * hidden;
    const float shift = wantedMin - cb.min[a];
    // A shift too small to see changes nothing and leaves a running glide its speed.
    if (std::fabs(shift) <= 0.01f) return;
    c->anchoredPosition[a] += shift;
    // Otherwise inertia would carry the content on from the position just set.
    velocity_[a] = 0;
}

// Dragging, the wheel and LateUpdate all move the content through here, which is what holds an
// axis that is switched off in place.
void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // A press halts a gliding view at once, even if no drag follows.
    if (data.button == PointerButton::Left) velocity_ = Vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (data.button != PointerButton::Left || !v || !content || !isActiveAndEnabled()) return;
    Vec2 local;
    // A pointer that cannot be mapped to the viewport starts no drag, so dragging_ is set only
    // with both start points recorded.
    if (!ScreenPointToLocalPointInRectangle(v->gameObject(), data.position, local)) return;
    pointerStart_ = local;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!dragging_ || data.button != PointerButton::Left || !v || !content || !isActiveAndEnabled()) return;
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(v->gameObject(), data.position, local)) return;
    Bounds2 view, cb;
    UpdateBounds(view, cb);
    // Measured from the start of the drag rather than added up per event, so the rubber correction
    // below does not build up. The pointer is read in viewport coordinates, which the content's
    // own movement does not disturb.
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds describe the content where it stands now, so the delta must be the step from
    // there, not the whole drag.
    const Vec2 offset = CalculateOffset(view, cb, position - content->anchoredPosition);
    // Puts the content back at the end it was pulled past; Elastic then lets it out again by the
    // damped amount. In a view of 100, a pull 100 too far is first undone, then shown as about
    // 35.5.
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.size()[a]);
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    // velocity_ is kept, so LateUpdate carries the movement on after release.
    if (data.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    // Wheel up (positive) shows what lies above: the content moves down.
    Vec2 delta(data.scrollDelta.x, -data.scrollDelta.y);
    // A view that scrolls one way takes the stronger wheel axis, so a sideways wheel also moves a
    // vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = c->anchoredPosition + delta * scrollSensitivity;
    // Only Clamped stops the wheel at the ends. Elastic may overrun, and LateUpdate brings it
    // back.
    if (movementType == MovementType::Clamped) {
        Bounds2 view, cb;
        UpdateBounds(view, cb);
        position += CalculateOffset(view, cb, position - c->anchoredPosition);
    }
    SetContentPosition(position);
    scrolling_ = true;
}

// Runs in a fixed order: spring or glide the content, measure the drag speed, then compare with
// the last recorded state to refresh the scroll bars and notify. The speed needs the old
// prevPosition_, so it must be measured before that is overwritten.
void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = UnscaledDelta();
    Bounds2 view, cb;
    UpdateBounds(view, cb);
    const Vec2 offset = CalculateOffset(view, cb, Vec2(0));
    if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0)) && dt > 0) {
        Vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // Wheel movement of this frame triples the smoothing time, so the spring does not
                // fight the wheel.
                const float smooth = scrolling_ ? elasticity * 3 : elasticity;
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to the power of dt makes the decay independent of frame rate: a
                // rate of 0.25 leaves half the speed after 0.5 s, in one step or many.
                velocity_[a] *= std::pow(decelerationRate, dt);
                // Decay alone would never reach zero; the cut at one unit per second lets the
                // glide end.
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // Also reached with no speed at all: a gap left by resized content is closed here in a
        // single frame.
        if (movementType == MovementType::Clamped) {
            Bounds2 v2, c2;
            UpdateBounds(v2, c2);
            position += CalculateOffset(v2, c2, position - c->anchoredPosition);
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vec2 fresh = (c->anchoredPosition - prevPosition_) / dt;
        // Blends in the newest speed, so one jerky frame does not decide the throw. At dt = 0.02
        // the new value weighs 0.2, and a pointer held still lets the speed die away.
        velocity_ = glm::mix(velocity_, fresh, std::min(dt * 10, 1.0f));
    }
    UpdateBounds(view, cb);
    if (!hasPrev_ || view != prevView_ || cb != prevContent_ || c->anchoredPosition != prevPosition_) {
        UpdateScrollbars(view, cb, offset);
        // The first pass after enabling only records the state and sets the scroll bars; there is
        // no earlier state to have changed from.
        if (hasPrev_) Notify();
        prevView_ = view;
        prevContent_ = cb;
        prevPosition_ = c->anchoredPosition;
        hasPrev_ = true;
    }
    // The wheel flag lasts until the end of one late update.
    scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(const Bounds2& view, const Bounds2& cb, Vec2 offset) {
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int a = 0; a < 2; ++a) {
        Scrollbar* bar = bars[a];
        if (!bar) continue;
        const float contentSize = cb.size()[a];
        // The handle shows the visible share and shrinks when pulled past an end: a view of 100
        // over content of 400 gives 0.25, and 0.2 when pulled 20 too far.
        bar->SetSize(contentSize > 0 ? math::Clamp01((view.size()[a] - std::fabs(offset[a])) / contentSize) : 1.0f);
        bar->SetValueWithoutNotify(NormalizedPosition(a));
    }
}

void ScrollRect::Notify() {
    Ref<ScrollRect> self = this;
    onValueChanged.Invoke();
    if (self) valueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEnable() {
    // Scroll bars drive the view; a change made by the view itself does not come back.
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // Remembers the bar subscribed to, since the field may name another one by the time
        // OnDisable unsubscribes.
        hBound_ = h;
        hToken_ = h->valueChanged.Subscribe([this](float v) { SetNormalizedPosition(v, 0); });
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        vBound_ = v;
        vToken_ = v->valueChanged.Subscribe([this](float x) { SetNormalizedPosition(x, 1); });
    }
    // Makes the next LateUpdate treat its state as new, so the scroll bars are set even if nothing
    // moved.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    if (Scrollbar* h = hBound_.get()) h->valueChanged.Unsubscribe(hToken_);
    if (Scrollbar* v = vBound_.get()) v->valueChanged.Unsubscribe(vToken_);
    hBound_ = vBound_ = nullptr;
    dragging_ = scrolling_ = false;
    velocity_ = Vec2(0);
}

void ScrollRect::CheckAuthoring(const ScrollRect& view, SceneCheckReport& report) { report.Require(view.content, "content"); }

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    ENGINE_FIELD(t, content);
    ENGINE_FIELD(t, viewport);
    ENGINE_FIELD(t, horizontal);
    ENGINE_FIELD(t, vertical);
    ENGINE_FIELD(t, movementType);
    ENGINE_FIELD(t, elasticity);
    ENGINE_FIELD(t, inertia);
    ENGINE_FIELD(t, decelerationRate);
    ENGINE_FIELD(t, scrollSensitivity);
    ENGINE_FIELD(t, horizontalScrollbar);
    ENGINE_FIELD(t, verticalScrollbar);
    ENGINE_FIELD(t, onValueChanged);
    ENGINE_METHOD(t, StopMovement);
}

}  // namespace engine::ui
