// TriggerParticleEmission: on the player's entry, switches emission on for ToEnable and off for ToDisable.
#pragma once

#include "engine/particles/particle_system.h"
#include "game/world/TriggerVolume.h"

namespace game {

class TriggerParticleEmission : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    RefList<engine::ParticleSystem> ToEnable;
    RefList<engine::ParticleSystem> ToDisable;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerParticleEmission>& t);
};

}  // namespace game
