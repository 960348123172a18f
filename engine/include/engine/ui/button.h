// Buttons: a selectable that runs its click list when pressed.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public ISubmitHandler, public IPointerClickHandler {
public:
    EventList onClick;   // calls set in the scene
    Event<> clicked;     // for code: raised after onClick

    // Runs onClick and then clicked, if the button is interactable.
    void Press();
    void OnSubmit(BaseEventData& data) override;
    // A left click presses it.
    void OnPointerClick(PointerEventData& data) override;

    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace engine::ui
