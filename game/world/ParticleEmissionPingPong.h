// Pulses a particle system's emission rate: game time × PingPongSpeed folded back and forth between 0
// and the rate it started with; while the game is paused the last rate holds.
#pragma once

#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class ParticleEmissionPingPong : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;  // its own when not set
    float StartRate = 0;
    float PingPongSpeed = 20;

    // The rate at a game time.
    float RateAt(double gameTime) const;

    void Update() override;
    static void Describe(engine::TypeBuilder<ParticleEmissionPingPong>& t);
    static void CheckAuthoring(const ParticleEmissionPingPong& p, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
