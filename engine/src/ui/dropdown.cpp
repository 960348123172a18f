// Drop-downs: the chosen index, its caption and the change notification.
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine::ui {

int Dropdown::Clamp(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, int(options.size()) - 1);
}

int Dropdown::value() const { return Clamp(value_); }

void Dropdown::Set(int index, bool notify) {
    const int next = Clamp(index);
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    if (!notify) return;
    Ref<Dropdown> self = this;
    onValueChanged.Invoke(EventArg(next));
    if (self) valueChanged.Invoke(next);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

const std::string& Dropdown::selectedText() const {
    static const std::string none;
    return options.empty() ? none : options[size_t(value())];
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get()) caption->text = selectedText();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Awake() {
    value_ = Clamp(value_);
    RefreshShownValue();
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
    ENGINE_FIELD(t, options);
    ENGINE_FIELD(t, value_);
    ENGINE_FIELD(t, captionText);
    ENGINE_FIELD(t, onValueChanged);
    ENGINE_METHOD(t, SetValue);
}

}  // namespace engine::ui
