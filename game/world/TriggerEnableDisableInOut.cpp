// TriggerEnableDisableInOut: entry and exit.
#include "game/world/TriggerEnableDisableInOut.h"

namespace game {

// Swaps two lists of components between enabled and disabled as a collider with desiredTag enters
// and leaves. No state is kept, so repeating an entry just sets the same values again.
void TriggerEnableDisableInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEnabledAll(EnteringCollider, true);
    SetEnabledAll(LeavingCollider, false);
}

void TriggerEnableDisableInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    // Disabling comes last, as on entry, so a component in both lists stays off.
    SetEnabledAll(LeavingCollider, true);
    SetEnabledAll(EnteringCollider, false);
}

void TriggerEnableDisableInOut::Describe(engine::TypeBuilder<TriggerEnableDisableInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, EnteringCollider);
    ENGINE_FIELD(t, LeavingCollider);
}

}  // namespace game
