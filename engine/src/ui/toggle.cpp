// Toggles.
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    Ref<Toggle> self = this;
    onValueChanged.Invoke(EventArg(on));
    if (self) valueChanged.Invoke(on);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    ENGINE_FIELD(t, isOn_);
    ENGINE_FIELD(t, graphic);
    ENGINE_FIELD(t, onValueChanged);
    ENGINE_METHOD(t, SetIsOn);
}

}  // namespace engine::ui
