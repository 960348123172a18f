// TriggerAppearDisappearInOutLoop: entry and exit.
#include "game/world/TriggerAppearDisappearInOutLoop.h"

namespace game {

// Starts child-by-child switching of two container lists in opposite directions, reversed on exit.
// Both handlers cancel the earlier loops before starting new ones.
void TriggerAppearDisappearInOutLoop::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    // Loops from a recent exit may still be running and would keep switching the same children the
    // other way.
    StopAllRoutines();
    LoopAll(InsideColliderTrue, true);
    LoopAll(OutsideColliderTrue, false);
}

void TriggerAppearDisappearInOutLoop::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    StopAllRoutines();
    LoopAll(InsideColliderTrue, false);
    LoopAll(OutsideColliderTrue, true);
}

void TriggerAppearDisappearInOutLoop::Describe(engine::TypeBuilder<TriggerAppearDisappearInOutLoop>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, InsideColliderTrue);
    ENGINE_FIELD(t, OutsideColliderTrue);
}

}  // namespace game
