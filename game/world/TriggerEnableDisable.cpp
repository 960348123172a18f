// TriggerEnableDisable: the entry.
#include "game/world/TriggerEnableDisable.h"

namespace game {

// Enables one list of components and disables another when a collider with desiredTag enters.
// Disabling comes last, so it wins for a component in both.
void TriggerEnableDisable::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEnabledAll(toappear, true);
    SetEnabledAll(tohide, false);
}

void TriggerEnableDisable::Describe(engine::TypeBuilder<TriggerEnableDisable>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
}

}  // namespace game
