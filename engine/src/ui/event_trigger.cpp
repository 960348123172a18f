// Event triggers.
#include "engine/ui/event_trigger.h"

namespace engine::ui {

// Registers the trigger fields for pointer, selection, submit and cancel events with the type
// builder, and does nothing else.
void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
    ENGINE_FIELD(t, pointerEnter);
    ENGINE_FIELD(t, pointerExit);
    ENGINE_FIELD(t, pointerDown);
    ENGINE_FIELD(t, pointerUp);
    ENGINE_FIELD(t, pointerClick);
    ENGINE_FIELD(t, select);
    ENGINE_FIELD(t, deselect);
    ENGINE_FIELD(t, submit);
    ENGINE_FIELD(t, cancel);
}

}  // namespace engine::ui
