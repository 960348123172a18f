// ParticleLerpSphere: a distance sphere that cross-fades the emission of two particle systems: Foresta
// thinned to a tenth near the centre, ForestaTemp at the full rate there.
#pragma once

#include "engine/particles/particle_system.h"
#include "game/world/DistanceSphere.h"

namespace game {

class ParticleLerpSphere : public DistanceSphere {
public:
    engine::Ref<engine::ParticleSystem> Foresta;
    engine::Ref<engine::ParticleSystem> ForestaTemp;
    float FullRate = 0;  // Foresta's rate when it started
    float EndRate = 0;   // FullRate / 10, rounded down
    float UpdateFloatForesta = 0;
    float UpdateFloatForestaTemp = 0;

    ParticleLerpSphere() : DistanceSphere(15, {.rule = Rule::A, .perFrame = true, .logEntry = true}) {}
    static void Describe(engine::TypeBuilder<ParticleLerpSphere>& t);
    static void CheckAuthoring(const ParticleLerpSphere& s, engine::SceneCheckReport& report);

protected:
    void OnStart() override;
    bool Capture() override;
    void Write(float factor) override;
};

}  // namespace game
