// Trigger volumes that switch objects, at once or child by child.
#include "game/world/AppearTriggers.h"

namespace game {

// Turns collider entries and exits into switching of object lists, after a tag test that ignores
// other colliders. The one-way volumes act on entry and can latch themselves through triggered,
// while the in-out volumes keep no latch and reverse their lists on exit. The plain volumes switch
// whole objects at once, and the loop volumes pass their containers to LoopAll.
void TriggerAppearDisappear::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag) || triggered) return;
    SetActiveAll(toappear, true);
    SetActiveAll(tohide, false);
    // The latch is set only with OnlyOnce, yet the test above reads it regardless, so a volume
    // whose triggered field starts out true does not act at all.
    if (OnlyOnce) triggered = true;
}

void TriggerAppearDisappear::Describe(engine::TypeBuilder<TriggerAppearDisappear>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, OnlyOnce);
    ENGINE_FIELD(t, triggered);
}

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

void TriggerAppearDisappearInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetActiveAll(InsideColliderTrue, true);
    SetActiveAll(OutsideColliderTrue, false);
}

void TriggerAppearDisappearInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    // Activation comes first here as on entry, so an object in both lists ends inactive whichever
    // way the boundary was crossed.
    SetActiveAll(OutsideColliderTrue, true);
    SetActiveAll(InsideColliderTrue, false);
}

void TriggerAppearDisappearInOut::Describe(engine::TypeBuilder<TriggerAppearDisappearInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, InsideColliderTrue);
    ENGINE_FIELD(t, OutsideColliderTrue);
}

void TriggerAppearDisappearInOutLoop::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    // Ends the loops begun by the last crossing. Without this, a quick step out and back in would
    // leave hiding and showing loops working on the same containers.
    StopAllRoutines();
    LoopAll(InsideColliderTrue, true);
    LoopAll(OutsideColliderTrue, false);
}

void TriggerAppearDisappearInOutLoop::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    // Same reason as on entry: a half-finished entry loop must not go on showing children that
    // this exit hides.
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
