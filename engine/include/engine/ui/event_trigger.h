// Event triggers: scene-bound calls run when the object hears a pointer, selection or navigation
// event (a button's hover look, a prompt that reacts to the pointer).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/ui/event_data.h"

namespace engine::ui {

// Forwards nine interface events to scene-authored call lists, one list per event. Each handler
// drops its event data and invokes the matching list, so the component keeps no state between
// events. Execute reaches it only while it is running, alongside other handlers on the object.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    EventList pointerEnter, pointerExit, pointerDown, pointerUp, pointerClick;
    EventList select, deselect, submit, cancel;

    // Implementing the interface is what counts for GetEventHandler: even with an empty list, a
    // running trigger ends the upward search here, so a parent's click handler is not reached
    // through it.
    void OnPointerEnter(PointerEventData&) override { pointerEnter.Invoke(); }
    void OnPointerExit(PointerEventData&) override { pointerExit.Invoke(); }
    void OnPointerDown(PointerEventData&) override { pointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { pointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { pointerClick.Invoke(); }
    // Invoked without an argument, so the calls learn nothing about the event.
    void OnSelect(BaseEventData&) override { select.Invoke(); }
    void OnDeselect(BaseEventData&) override { deselect.Invoke(); }
    void OnSubmit(BaseEventData&) override { submit.Invoke(); }
    void OnCancel(BaseEventData&) override { cancel.Invoke(); }

    static void Describe(TypeBuilder<EventTrigger>& t);
};

}  // namespace engine::ui
