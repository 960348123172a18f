// Buttons.
#include "engine/ui/button.h"

namespace engine::ui {

// Turns a left click or a submit into a press, which an interactable button reports to onClick and
// then to clicked.
void Button::Press() {
    if (!IsInteractable()) return;
    // An onClick listener may destroy the button; the handle then reads as null.
    Ref<Button> self = this;
    onClick.Invoke();
    if (self) clicked.Invoke();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) Press();
}

void Button::Describe(TypeBuilder<Button>& t) { ENGINE_FIELD(t, onClick); ENGINE_METHOD(t, Press); }

}  // namespace engine::ui
