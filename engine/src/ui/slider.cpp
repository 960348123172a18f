// Sliders: clamping, rounding and the change notification.
#include "engine/ui/slider.h"

#include <cmath>

namespace engine::ui {

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = math::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::value() const { return Clamp(value_); }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float next = Clamp(v);
    if (next == value_) return;
    value_ = next;
    if (!notify) return;
    Ref<Slider> self = this;
    onValueChanged.Invoke(EventArg(next));
    if (self) valueChanged.Invoke(next);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const { return math::InverseLerp(minValue_, maxValue_, value()); }

void Slider::SetNormalizedValue(float t) { SetValue(math::Lerp(minValue_, maxValue_, t)); }

void Slider::Awake() { value_ = Clamp(value_); }

void Slider::Describe(TypeBuilder<Slider>& t) {
    ENGINE_FIELD(t, direction);
    ENGINE_FIELD(t, minValue_);
    ENGINE_FIELD(t, maxValue_);
    ENGINE_FIELD(t, wholeNumbers_);
    ENGINE_FIELD(t, value_);
    ENGINE_FIELD(t, onValueChanged);
    ENGINE_METHOD(t, SetValue);
}

}  // namespace engine::ui
