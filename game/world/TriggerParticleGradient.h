// TriggerParticleGradient: on the player's entry, particleSystem's new particles take random colours of
// NewGradient, blended or in fixed steps.
#pragma once

#include "engine/core/gradient.h"
#include "engine/particles/particle_system.h"
#include "game/world/TriggerVolume.h"

namespace game {

class TriggerParticleGradient : public TriggerVolume {
public:
    std::string TriggerTag = "Player";
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Gradient NewGradient;
    bool FixedGradientMode = false;  // fixed steps between keys (else smooth blending)

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerParticleGradient>& t);
    static void CheckAuthoring(const TriggerParticleGradient& c, engine::SceneCheckReport& report);
};

}  // namespace game
