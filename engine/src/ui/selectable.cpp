// Selectable controls and their navigation.
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Navigation::Describe(StructBuilder<Navigation>& b) {
    b.Field("mode", &Navigation::mode)
        .Field("selectOnUp", &Navigation::selectOnUp)
        .Field("selectOnDown", &Navigation::selectOnDown)
        .Field("selectOnLeft", &Navigation::selectOnLeft)
        .Field("selectOnRight", &Navigation::selectOnRight);
}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject()); }

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(&gameObject());
}

namespace {
Selectable* Explicit(const Navigation& n, const Ref<Selectable>& which) {
    return n.mode == NavigationMode::Explicit ? which.get() : nullptr;
}
}  // namespace

Selectable* Selectable::FindSelectableOnUp() const { return Explicit(navigation, navigation.selectOnUp); }
Selectable* Selectable::FindSelectableOnDown() const { return Explicit(navigation, navigation.selectOnDown); }
Selectable* Selectable::FindSelectableOnLeft() const { return Explicit(navigation, navigation.selectOnLeft); }
Selectable* Selectable::FindSelectableOnRight() const { return Explicit(navigation, navigation.selectOnRight); }

void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("navigation", &Selectable::navigation)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("Select", &Selectable::Select);
}

}  // namespace engine::ui
