// TriggerAppearLoop: the entry.
#include "game/world/TriggerAppearLoop.h"

namespace game {

// Starts revealing the children of the containers when a collider with desiredTag enters. With
// OnlyOnce, triggered is set after the first start and blocks later entries.
void TriggerAppearLoop::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag) || triggered) return;
    LoopAll(containers, true);
    if (OnlyOnce) triggered = true;
}

void TriggerAppearLoop::Describe(engine::TypeBuilder<TriggerAppearLoop>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, containers);
    ENGINE_FIELD(t, OnlyOnce);
    ENGINE_FIELD(t, triggered);
}

}  // namespace game
