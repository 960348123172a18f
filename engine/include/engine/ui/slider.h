// Sliders: a value between a minimum and a maximum (optionally whole numbers) with a change notification.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    // Calls set in the scene; a call with "arg": "$value" receives the new value (a float).
    EventList onValueChanged;
    Event<float> valueChanged;   // for code: raised after onValueChanged

    // The value, always within [minValue, maxValue] and whole when wholeNumbers is set.
    float value() const;
    // Clamps (and rounds) v; when the result differs from the value, stores it and notifies.
    // A value that is not a number is ignored.
    void SetValue(float v);
    // The same without notifying.
    void SetValueWithoutNotify(float v);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding re-clamps the value (notifying when it changes).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    static void Describe(TypeBuilder<Slider>& t);

protected:
    void Awake() override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine::ui
