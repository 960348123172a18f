// Buttons.
#include "engine/ui/button.h"

namespace engine::ui {

void Button::Press() {
    if (!IsInteractable()) return;
    Ref<Button> self = this;
    onClick.Invoke();
    if (self) clicked.Invoke();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::Describe(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

}  // namespace engine::ui
