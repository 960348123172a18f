// TriggerAppearDisappearInOut: entry and exit.
#include "game/world/TriggerAppearDisappearInOut.h"

namespace game {

// Swaps two object lists as a collider with desiredTag enters and leaves. These handlers are the
// only switches here, so the lists keep their authored states until the first entry.
void TriggerAppearDisappearInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetActiveAll(InsideColliderTrue, true);
    SetActiveAll(OutsideColliderTrue, false);
}

void TriggerAppearDisappearInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    // Activation comes first here too, so an object in both lists ends up off.
    SetActiveAll(OutsideColliderTrue, true);
    SetActiveAll(InsideColliderTrue, false);
}

void TriggerAppearDisappearInOut::Describe(engine::TypeBuilder<TriggerAppearDisappearInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, InsideColliderTrue);
    ENGINE_FIELD(t, OutsideColliderTrue);
}

}  // namespace game
