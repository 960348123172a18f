// TriggerParticleEmission: the entry.
#include "game/world/TriggerParticleEmission.h"

namespace game {

// Switches particle emission on for one list and off for another when a collider with desiredTag
// enters. A system in both ends up not emitting.
void TriggerParticleEmission::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEmittingAll(ToEnable, true);
    SetEmittingAll(ToDisable, false);
}

void TriggerParticleEmission::Describe(engine::TypeBuilder<TriggerParticleEmission>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, ToEnable);
    ENGINE_FIELD(t, ToDisable);
}

}  // namespace game
