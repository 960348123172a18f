// TriggerParticleEmissionInOut: entry and exit.
#include "game/world/TriggerParticleEmissionInOut.h"

namespace game {

// Gates both callbacks on desiredTag, then writes opposite emission flags to the two lists. No
// starting state is set here, so until the first matching entry or exit the systems keep the
// emission they were authored with.
void TriggerParticleEmissionInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEmittingAll(ActiveInside, true);
    SetEmittingAll(ActiveOutside, false);
}

void TriggerParticleEmissionInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEmittingAll(ActiveInside, false);
    SetEmittingAll(ActiveOutside, true);
}

void TriggerParticleEmissionInOut::Describe(engine::TypeBuilder<TriggerParticleEmissionInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, ActiveInside);
    ENGINE_FIELD(t, ActiveOutside);
}

}  // namespace game
