// Scroll bars: value, size, handle layout and pointer and move input.
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
// The screen point in the rectangle's own coordinates, from its lower left corner.
bool PointInRect(const RectTransform& rt, Vec2 screen, Vec2& out) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rt.gameObject(), screen, local)) return false;
    // The local point counts from the pivot, so adding the pivot's share of the size moves the
    // origin to the corner: in a rectangle 200 wide with pivot 0.5, a local x of -100 becomes 0.
    out = local + rt.size() * rt.pivot;
    return true;
}
}  // namespace

// Gives the value that Set may store: clamped to 0..1 and, with two steps or more, rounded to the
// nearest stop. Five steps have stops 0.25 apart, so 0.3 becomes round(1.2) / 4 = 0.25. NaN gives
// back the present value, which Set then sees as no change.
float Scrollbar::Snap(float v) const {
    if (std::isnan(v)) return value_;
    v = math::Clamp01(v);
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    const float next = Snap(v);
    if (next == value_) return;
    // The value and the handle are up to date before a listener runs, so a listener that reads the
    // bar sees the new state, and one that sets the same value again stops at the comparison
    // above.
    value_ = next;
    UpdateVisuals();
    if (!notify) return;
    // A listener of the first event may destroy this scroll bar; the reference tells whether the
    // member behind the second event still exists.
    Ref<Scrollbar> self = this;
    onValueChanged.Invoke(EventArg(next));
    if (self) valueChanged.Invoke(next);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
    if (std::isnan(s)) return;
    s = math::Clamp01(s);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const int a = axis();
    // The handle covers size_ of the track, so its lower edge can travel over the remaining 1 -
    // size_. Value 0.25 with size 0.2 gives 0.2, hence anchors 0.2 to 0.4, or 0.6 to 0.8 when
    // reversed. Across the axis the anchors stay at 0 and 1.
    const float movement = math::Clamp01(value_) * (1 - size_);
    Vec2 lo(0, 0), hi(1, 1);
    if (reversed()) {
        lo[a] = 1 - movement - size_;
        hi[a] = 1 - movement;
    } else {
        lo[a] = movement;
        hi[a] = movement + size_;
    }
    h->anchorMin = lo;
    h->anchorMax = hi;
}

void Scrollbar::Awake() {
    // Corrects the stored fields directly, without going through Set, so no listener is told;
    // OnEnable lays out the handle.
    value_ = Snap(value_);
    size_ = math::Clamp01(size_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnMove(AxisEventData& data) {
    if (!IsInteractable()) {
        Selectable::OnMove(data);
        return;
    }
    // Negated for a reversed bar, so that the handle still moves on screen the way that was
    // pressed.
    const float step = reversed() ? -Step() : Step();
    switch (data.moveDir) {
        case MoveDirection::Left:
            // A move changes the value when it runs along the bar and navigation has no neighbour
            // on that side; otherwise it falls through to Selectable::OnMove, which may move the
            // selection.
            if (axis() == 0 && !FindSelectableOnLeft()) return Set(value_ - step, true);
            break;
        case MoveDirection::Right:
            if (axis() == 0 && !FindSelectableOnRight()) return Set(value_ + step, true);
            break;
        case MoveDirection::Up:
            if (axis() == 1 && !FindSelectableOnUp()) return Set(value_ + step, true);
            break;
        case MoveDirection::Down:
            if (axis() == 1 && !FindSelectableOnDown()) return Set(value_ - step, true);
            break;
        case MoveDirection::None: break;
    }
    Selectable::OnMove(data);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    grabOffset_ = Vec2(0);
    RectTransform* h = handleRect.get();
    if (!h || data.button != PointerButton::Left || !IsInteractable()) return;
    Vec2 inHandle;
    if (ScreenPointToLocalPointInRectangle(h->gameObject(), data.position, inHandle)) {
        const Vec2 half = h->size() * 0.5f;
        // Shifts the origin from the pivot to the handle's centre, for the inside test and the
        // grab offset: with width 40 and pivot 0, a local x of 30 is 10 right of the centre.
        const Vec2 fromCentre = inHandle + h->size() * (h->pivot - Vec2(0.5f));
        if (std::fabs(fromCentre.x) <= half.x && std::fabs(fromCentre.y) <= half.y) {
            grabOffset_ = fromCentre;
            return;
        }
        // On the track: a page towards the pointer.
        const float towards = fromCentre[axis()] > 0 ? 1.0f : -1.0f;
        // The grab offset is still zero here, so a drag that follows this page centres the handle
        // on the pointer.
        Set(value_ + towards * (reversed() ? -1.0f : 1.0f) * std::max(size_, Step()), true);
    }
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) DragTo(data.position);
}

void Scrollbar::DragTo(Vec2 screen) {
    RectTransform* h = handleRect.get();
    if (!h) return;
    Transform* parent = h->transform().parent();
    auto* track = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!track) return;
    Vec2 p;
    if (!PointInRect(*track, screen, p)) return;
    const int a = axis();
    const float length = track->size()[a];
    const float free = length * (1 - size_);
    // A handle as long as its track has nowhere to go, and the division below needs a positive
    // length.
    if (free <= 0) return;
    // Where the handle's lower edge would be, with the grab point kept under the pointer.
    const float corner = p[a] - grabOffset_[a] - length * size_ * 0.5f;
    // With a track of 200, size 0.25 and a centred grab, the pointer at 100 puts the edge at 75 of
    // 150 free, so the value is 0.5. Results outside 0..1 are clamped by Snap.
    const float v = corner / free;
    Set(reversed() ? 1 - v : v, true);
}

void Scrollbar::Describe(TypeBuilder<Scrollbar>& t) {
    ENGINE_FIELD(t, handleRect);
    ENGINE_FIELD(t, direction);
    ENGINE_FIELD(t, value_);
    ENGINE_FIELD(t, size_);
    ENGINE_FIELD(t, numberOfSteps);
    ENGINE_FIELD(t, onValueChanged);
    ENGINE_METHOD(t, SetValue);
}

}  // namespace engine::ui
