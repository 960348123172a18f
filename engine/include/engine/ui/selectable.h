// Selectable controls: the interface elements that can hold the selection and take input, with their
// navigation neighbours. Buttons, sliders, drop-downs and toggles derive from Selectable.
#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace engine::ui {

class EventSystem;
class Graphic;
class Selectable;

// What the event system passes to the handlers below.
struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    GameObject* selected = nullptr;   // the object being selected (select) or that is selected now
    bool used = false;                // a handler may mark the event as dealt with
};

// Components on an object that want to hear when it gains or loses the selection, or is submitted
// (pressed with the interface's confirm action), implement these.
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

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

// The neighbours that the interface's up/down/left/right actions move the selection to. Only Explicit
// neighbours are resolved for now; the other modes find none.
struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static void Describe(StructBuilder<Navigation>& b);
};

class Selectable : public Behaviour, public ISelectHandler, public IDeselectHandler {
public:
    bool interactable = true;
    Navigation navigation;
    Ref<Graphic> targetGraphic;   // the graphic that shows the control's state

    // Accepts input: its own flag, enabled and active, and every canvas group above allows it.
    bool IsInteractable() const;
    // Gives this control the selection of the current event system.
    void Select();
    bool hasSelection() const { return hasSelection_; }

    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;

    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

    static void Describe(TypeBuilder<Selectable>& t);

private:
    bool hasSelection_ = false;
};

}  // namespace engine::ui
