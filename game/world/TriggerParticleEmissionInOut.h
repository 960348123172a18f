// TriggerParticleEmissionInOut: while the player is inside, ActiveInside emits and ActiveOutside does not;
// leaving swaps them.
#pragma once

#include "engine/particles/particle_system.h"
#include "game/world/TriggerVolume.h"

namespace game {

class TriggerParticleEmissionInOut : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    RefList<engine::ParticleSystem> ActiveInside;
    RefList<engine::ParticleSystem> ActiveOutside;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerParticleEmissionInOut>& t);
};

}  // namespace game
