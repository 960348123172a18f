// Sliders: a value between a minimum and a maximum (optionally whole numbers) with a change notification.
// The fill and handle rectangles follow the value; dragging (or pressing) along the slider sets it, and
// moving along its axis with nothing further that way steps it (a tenth of the range, or 1 for whole
// numbers).
#pragma once

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;     // stretched from the start to the value
    Ref<RectTransform> handleRect;   // placed at the value; its parent is the area the pointer drags in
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
    // Lays the fill and the handle out for the value (done by every change).
    void UpdateVisuals();

    void OnMove(AxisEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void Describe(TypeBuilder<Slider>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    int axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
    float Step() const;
    void DragTo(Vec2 screen);
    Vec2 grabOffset_{0, 0};

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine::ui
