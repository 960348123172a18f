// Drop-downs: a list of option texts, the index of the chosen one and a change notification. Pressing
// or submitting it opens its list: a copy of the (inactive) template with one item per option (the
// template's first toggle, repeated downwards, its first text showing the option), the chosen one on
// and selected. Choosing an item sets the value and closes the list; cancel, or the selection moving
// elsewhere (a press outside), closes it unchanged.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    std::vector<std::string> options;   // after changing them, call RefreshShownValue
    Ref<Text> captionText;              // shows the chosen option's text
    Ref<RectTransform> listTemplate;    // the list, kept inactive; shown as a copy beside it
    // Calls set in the scene; a call with "arg": "$value" receives the new index (an int).
    EventList onValueChanged;
    Event<int> valueChanged;            // for code: raised after onValueChanged

    // The chosen index, within the options (0 when there are none).
    int value() const;
    // Clamps to the options; when the index changes, stores it, updates the caption and notifies.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The chosen option's text; empty when there are no options.
    const std::string& selectedText() const;
    // Writes the chosen option's text into the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();

    // The open list.
    void Show();
    void Hide();
    bool expanded() const;
    GameObject* list() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnCancel(BaseEventData& data) override;

    static void Describe(TypeBuilder<Dropdown>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class DropdownItem;
    int Clamp(int index) const;
    void Set(int index, bool notify);
    void Choose(int index);
    int value_ = 0;
    Ref<GameObject> list_;
    std::vector<Ref<Toggle>> items_;
    bool warned_ = false;
};

}  // namespace engine::ui
