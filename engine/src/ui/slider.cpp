// Sliders: clamping, rounding and the change notification.
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// The bounds may be given in either order: a minimum of 10 and a maximum of 0 still clamp to
// 0..10.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = math::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

// Clamps on reading too, so callers get a value that fits the present bounds even if the stored
// one hasn't been through Set or Awake yet.
float Slider::value() const { return Clamp(value_); }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float next = Clamp(v);
    // Compares the clamped result with the raw stored value. That lets the bound setters pass
    // value_ back in and have listeners told just when the new bounds change it.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (!notify) return;
    // Guards the second event: a listener of the first may destroy this slider.
    Ref<Slider> self = this;
    onValueChanged.Invoke(EventArg(next));
    if (self) valueChanged.Invoke(next);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    // Fits the value to the new bound: with value 3, raising the minimum to 5 stores 5 and
    // notifies.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    // Set skips the layout when the value is unchanged, yet a moved bound shifts its position: 5
    // in 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    // Turning whole numbers on may round the value, which notifies; turning them off leaves an
    // already rounded value alone.
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const { return math::InverseLerp(minValue_, maxValue_, value()); }

// Interpolates from the minimum to the maximum as given, so with 10 and 0 a t of 0.25 means 7.5.
// The result goes through SetValue, with its clamping, rounding and notification.
void Slider::SetNormalizedValue(float t) { SetValue(math::Lerp(minValue_, maxValue_, t)); }

// Writes the field directly, so fitting the initial value notifies nobody.
void Slider::Awake() { value_ = Clamp(value_); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// Rewrites the anchors on the slider's axis and keeps those across it. The fill spans from the
// starting end to t, while both handle anchors meet at t: for t = 0.3 on a reversed slider the
// fill covers 0.7 to 1 and the handle sits at 0.7.
void Slider::UpdateVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo = fill->anchorMin, hi = fill->anchorMax;
        if (reversed()) lo[a] = 1 - t, hi[a] = 1;
        else lo[a] = 0, hi[a] = t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo = handle->anchorMin, hi = handle->anchorMax;
        lo[a] = hi[a] = reversed() ? 1 - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

// A tenth of the range, so 0 to 50 moves by 5.
float Slider::Step() const { return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f; }

void Slider::OnMove(AxisEventData& data) {
    if (!IsInteractable()) {
        Selectable::OnMove(data);
        return;
    }
    // A reversed slider flips the sign, keeping the handle's movement in line with the direction
    // pressed.
    const float step = reversed() ? -Step() : Step();
    const float v = value();
    switch (data.moveDir) {
        // The slider takes moves along its own axis if no neighbour lies that way. With a
        // neighbour, or across the axis, the move goes on to Selectable::OnMove as navigation.
        case MoveDirection::Left:
            if (axis() == 0 && !FindSelectableOnLeft()) return Set(v - step, true);
            break;
        case MoveDirection::Right:
            if (axis() == 0 && !FindSelectableOnRight()) return Set(v + step, true);
            break;
        case MoveDirection::Up:
            if (axis() == 1 && !FindSelectableOnUp()) return Set(v + step, true);
            break;
        case MoveDirection::Down:
            if (axis() == 1 && !FindSelectableOnDown()) return Set(v - step, true);
            break;
        case MoveDirection::None: break;
    }
    Selectable::OnMove(data);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    // Clears the offset of an earlier grab, which would otherwise displace the jump below.
    grabOffset_ = Vec2(0);
    // Grabbing the handle keeps the grab point under the pointer; anywhere else jumps there.
    if (RectTransform* h = handleRect.get()) {
        Vec2 local;
        if (ScreenPointToLocalPointInRectangle(h->gameObject(), data.position, local)) {
            // Measured from the centre instead of the pivot, so that one comparison with the half
            // size tests both sides whatever the pivot.
            const Vec2 fromCentre = local + h->size() * (h->pivot - Vec2(0.5f));
            const Vec2 half = h->size() * 0.5f;
            if (std::fabs(fromCentre.x) <= half.x && std::fabs(fromCentre.y) <= half.y) {
                grabOffset_ = fromCentre;
                // Leaves the value untouched: grabbing the handle off centre must not move it
                // before the pointer does.
                return;
            }
        }
    }
    DragTo(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) DragTo(data.position);
}

void Slider::DragTo(Vec2 screen) {
    // The area: the handle's parent, or else the fill's parent.
    RectTransform* moving = handleRect.get() ? handleRect.get() : fillRect.get();
    Transform* parent = moving ? moving->transform().parent() : nullptr;
    auto* area = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!area) return;
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(area->gameObject(), screen, local)) return;
    const int a = axis();
    const float length = area->size()[a];
    // An area without length has no positions to map, and the division below would fail.
    if (length <= 0) return;
    // Distance along the area from its lower end. For a length of 200 with pivot 0.5, a local -50
    // is 50 from the start, so t is 0.25, or 0.75 when reversed. A pointer beyond either end holds
    // the value at that end.
    const float fromStart = local[a] + length * area->pivot[a] - grabOffset_[a];
    const float t = math::Clamp01(fromStart / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    ENGINE_FIELD(t, direction);
    ENGINE_FIELD(t, fillRect);
    ENGINE_FIELD(t, handleRect);
    ENGINE_FIELD(t, minValue_);
    ENGINE_FIELD(t, maxValue_);
    ENGINE_FIELD(t, wholeNumbers_);
    ENGINE_FIELD(t, value_);
    ENGINE_FIELD(t, onValueChanged);
    ENGINE_METHOD(t, SetValue);
}

}  // namespace engine::ui
