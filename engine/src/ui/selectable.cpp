// Selectable controls and their navigation.
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Navigation::Describe(StructBuilder<Navigation>& b) {
    ENGINE_FIELD(b, mode);
    ENGINE_FIELD(b, selectOnUp);
    ENGINE_FIELD(b, selectOnDown);
    ENGINE_FIELD(b, selectOnLeft);
    ENGINE_FIELD(b, selectOnRight);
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
    ENGINE_FIELD(t, interactable);
    ENGINE_FIELD(t, navigation);
    ENGINE_FIELD(t, targetGraphic);
    ENGINE_METHOD(t, Select);
}

}  // namespace engine::ui
