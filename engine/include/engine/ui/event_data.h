// What the event system hands to interface handlers, and the handler interfaces components implement to
// hear about selection, navigation and the pointer (mouse or finger).
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class EventSystem;

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    GameObject* selected = nullptr;   // the object being selected (select) or that is selected now
    bool used = false;                // a handler may mark the event as dealt with
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer: the mouse (pointerId -1) or a finger (its touch index). Kept by the input module from
// frame to frame; handlers get it for the length of the call.
struct PointerEventData : BaseEventData {
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vec2 position{0, 0};          // screen pixels, origin at the bottom left
    Vec2 delta{0, 0};             // movement since the last frame
    Vec2 pressPosition{0, 0};     // where the press began
    Vec2 scrollDelta{0, 0};       // wheel movement this frame, up positive
    Ref<GameObject> pointerEnter;     // the object the pointer is over (the one hit, not its handler)
    Ref<GameObject> pointerPress;     // the object that took the press (its down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit when the press began
    Ref<GameObject> pointerDrag;      // the object that takes drag events
    bool eligibleForClick = false;    // a release over pointerPress clicks it
    bool dragging = false;
    bool useDragThreshold = true;     // drags begin after the event system's pixel threshold
    int clickCount = 0;               // presses in quick succession on the same object, this one included
    double clickTime = 0;             // unscaled time of the last press
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct AxisEventData : BaseEventData {
    Vec2 moveVector{0, 0};
    MoveDirection moveDir = MoveDirection::None;
};

// Handlers. The event system calls them on every running component of the object that implements them.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& data) = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& data) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine::ui
