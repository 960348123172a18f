// Selectable controls: the interface elements that can hold the selection and take input, with their
// navigation neighbours and the colours that show their state. Buttons, sliders, drop-downs, toggles
// and scroll bars derive from Selectable.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/event_data.h"

namespace engine::ui {

class Graphic;
class Selectable;

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

// The neighbours that the interface's move actions take the selection to. Explicit: the four
// references. Automatic: the nearest control in the direction of the move, by screen position
// (Horizontal and Vertical: only along that axis). None: the control is never reached by moving and
// does not take the selection when pressed.
struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static void Describe(StructBuilder<Navigation>& b);
};

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class Transition { None = 0, ColorTint = 1 };

// The tint of the target graphic in each state (times colorMultiplier), faded over fadeDuration
// seconds of unscaled time.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static void Describe(StructBuilder<ColorBlock>& b);
};

class Selectable : public Behaviour,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    Navigation navigation;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;   // the graphic that shows the control's state

    // Accepts input: its own flag, enabled and active, and every canvas group above allows it.
    bool IsInteractable() const;
    // Gives this control the selection of the current event system.
    void Select();
    bool hasSelection() const { return hasSelection_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    SelectionState currentSelectionState() const;

    // The control a move in that direction reaches (see Navigation); null when none.
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    // The nearest running, interactable, navigable control whose rectangle centre lies in the screen
    // direction dir from this control's edge; null when none.
    Selectable* FindSelectable(Vec2 dir) const;

    // Running selectables, in the order they became enabled.
    static const std::vector<Ref<Selectable>>& allSelectables();

    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    // Moves the selection to the neighbour in the move's direction.
    void OnMove(AxisEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    // A press with the left button takes the selection (unless navigation is None).
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    static void Describe(TypeBuilder<Selectable>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes no handler hears of (canvas groups, the interactable flag) with the tint.
    // Subclasses that override Update call Selectable::Update() first.
    void Update() override;
    // Applies the state's tint; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void Refresh(bool instant = false);

private:
    bool hasSelection_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool applied_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine::ui
