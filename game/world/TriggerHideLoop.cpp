// TriggerHideLoop: the entry.
#include "game/world/TriggerHideLoop.h"

namespace game {

// Starts hiding the children of the containers when a collider with desiredTag enters. With
// OnlyOnce, triggered is set after the first start and blocks later entries.
void TriggerHideLoop::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag) || triggered) return;
    LoopAll(containers, false);
    if (OnlyOnce) triggered = true;
}

void TriggerHideLoop::Describe(engine::TypeBuilder<TriggerHideLoop>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, containers);
    ENGINE_FIELD(t, OnlyOnce);
    ENGINE_FIELD(t, triggered);
}

}  // namespace game
