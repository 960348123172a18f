// Toggles: an on/off control with a change notification.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public ISubmitHandler {
public:
    Ref<Graphic> graphic;       // the check mark, shown while on
    // Calls set in the scene; a call with "arg": "$value" receives the new state (a bool).
    EventList onValueChanged;
    Event<bool> valueChanged;   // for code: raised after onValueChanged

    bool isOn() const { return isOn_; }
    // Stores the state and notifies when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    // Submit flips the state (when interactable).
    void OnSubmit(BaseEventData& data) override;

    static void Describe(TypeBuilder<Toggle>& t);

private:
    bool isOn_ = true;
};

}  // namespace engine::ui
