// Toggles: an on/off control with a change notification; a click or submit flips it. Toggles sharing
// a ToggleGroup act as one choice: turning one on turns the others off.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public ISubmitHandler, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;       // the check mark, shown while on (its tint alpha fades)
    Ref<ToggleGroup> group;
    // Calls set in the scene; a call with "arg": "$value" receives the new state (a bool).
    EventList onValueChanged;
    Event<bool> valueChanged;   // for code: raised after onValueChanged

    bool isOn() const { return isOn_; }
    // Stores the state and notifies when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Submit and a left click flip the state (when interactable).
    void OnSubmit(BaseEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    static void Describe(TypeBuilder<Toggle>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowMark(bool instant);
    bool isOn_ = true;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;   // whether the last toggle on may be turned off

    // The group's running toggles, in the order they joined.
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();

    static void Describe(TypeBuilder<ToggleGroup>& t);

private:
    friend class Toggle;
    void Join(Toggle* t);
    void Leave(Toggle* t);
    void TurnedOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
