// Scroll bars: a handle that slides along a track; value 0..1 is its position, size 0..1 its length.
// Dragging the handle, pressing the track (a page towards the pointer) or moving along its axis with
// nothing further that way changes the value. Scroll views drive and follow it.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> handleRect;   // its parent is the track the handle slides in
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    int numberOfSteps = 0;           // above 1: the value snaps to that many positions
    // Calls set in the scene; a call with "arg": "$value" receives the new value (a float).
    EventList onValueChanged;
    Event<float> valueChanged;       // for code: raised after onValueChanged

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);
    // Lays the handle out for the value and size (done by every change; call after moving the track).
    void UpdateVisuals();

    void OnMove(AxisEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void Describe(TypeBuilder<Scrollbar>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    int axis() const { return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom; }
    float Step() const { return numberOfSteps > 1 ? 1.0f / float(numberOfSteps - 1) : 0.1f; }
    float Snap(float v) const;
    void Set(float v, bool notify);
    void DragTo(Vec2 screen);
    float value_ = 0;
    float size_ = 0.2f;
    Vec2 grabOffset_{0, 0};
};

}  // namespace engine::ui
