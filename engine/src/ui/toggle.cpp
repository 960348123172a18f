// Toggles and toggle groups.
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine::ui {

// Switches on/off controls and keeps a group of them to one at a time. Clicks, submits and the
// public setters all end in Set, which stores the state, fades the mark, lets the group turn the
// others off and then calls the listeners. The group does this through SetIsOn on those others, so
// control re-enters Set for them. A toggle is in its group's list from OnEnable to OnDisable.
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group.get();
    // The last toggle on in a group that must keep one stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        bool other = std::any_of(g->toggles().begin(), g->toggles().end(),
                                 [this](const Ref<Toggle>& t) { return t.get() && t.get() != this && t->isOn(); });
        if (!other) return;
    }
    isOn_ = on;
    ShowMark(false);
    // The group's work below runs the other toggles' listeners, which may destroy this one; self
    // then reads as null and no member is touched.
    Ref<Toggle> self = this;
    // Even with notify false, the toggles turned off here still tell their own listeners.
    if (on && g && isActiveAndEnabled()) g->TurnedOn(this);
    if (!self || !notify) return;
    onValueChanged.Invoke(EventArg(on));
    if (self) valueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::ShowMark(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) g->Join(this);
    // Instant, so a newly enabled toggle shows its state without a fade.
    ShowMark(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.get()) g->Leave(this);
    Selectable::OnDisable();
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    ENGINE_FIELD(t, isOn_);
    ENGINE_FIELD(t, graphic);
    ENGINE_FIELD(t, group);
    ENGINE_FIELD(t, onValueChanged);
    ENGINE_METHOD(t, SetIsOn);
}

void ToggleGroup::Join(Toggle* t) {
    Ref<Toggle> r = t;
    if (std::find(toggles_.begin(), toggles_.end(), r) == toggles_.end()) toggles_.push_back(r);
    // A newcomer that is on wins over the ones already on.
    if (t->isOn()) TurnedOn(t);
}

void ToggleGroup::Leave(Toggle* t) { std::erase(toggles_, Ref<Toggle>(t)); }

void ToggleGroup::TurnedOn(Toggle* on) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    // An index, checked against the current size on each pass, since listeners run by SetIsOn may
    // change the list, which would invalidate iterators.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (t && t != on && t->isOn()) {
            const bool keep = allowSwitchOff;
            allowSwitchOff = true;  // turning the others off must not be refused
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t.get() && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, or Set would refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].get()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    ENGINE_FIELD(t, allowSwitchOff);
    ENGINE_METHOD(t, SetAllTogglesOff);
}

}  // namespace engine::ui
