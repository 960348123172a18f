// TriggerAppearDisappear: the entry.
#include "game/world/TriggerAppearDisappear.h"

namespace game {

// Switches two object lists when a collider with desiredTag enters. Hiding comes last, so an
// object in both lists ends up off.
void TriggerAppearDisappear::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag) || triggered) return;
    SetActiveAll(toappear, true);
    SetActiveAll(tohide, false);
    // Without OnlyOnce the flag stays as it was, and later entries switch again.
    if (OnlyOnce) triggered = true;
}

void TriggerAppearDisappear::Describe(engine::TypeBuilder<TriggerAppearDisappear>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, OnlyOnce);
    ENGINE_FIELD(t, triggered);
}

}  // namespace game
