// Drop-downs: a list of option texts, the index of the chosen one and a change notification.
// The open list and its item views are drawing and input work that comes later.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Text;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;   // after changing them, call RefreshShownValue
    Ref<Text> captionText;              // shows the chosen option's text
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

    static void Describe(TypeBuilder<Dropdown>& t);

protected:
    void Awake() override;

private:
    int Clamp(int index) const;
    void Set(int index, bool notify);
    int value_ = 0;
};

}  // namespace engine::ui
