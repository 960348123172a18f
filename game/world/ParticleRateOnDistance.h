// ParticleRateOnDistance: thins its particle system in three bands of distance to the player (full,
// a MidDivider-th, a FarDivider-th), checked every LoopSeconds of game time.
#pragma once

#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class ParticleRateOnDistance : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player;  // the object tagged "Player"
    engine::Ref<engine::ParticleSystem> ps;  // its own
    float InitialEmissionRate = 0;
    float HalfEmissionRate = 0;     // InitialEmissionRate / MidDivider, rounded, halves to even
    float QuarterEmissionRate = 0;  // InitialEmissionRate / FarDivider, rounded, halves to even
    float LoopSeconds = 3;
    float MidDivider = 2;
    float FarDivider = 3;
    float CloseDistance = 20;
    float MidDistance = 50;
    float CurrentDistance = 0;

    void Awake() override;
    void OnEnable() override;
    static void Describe(engine::TypeBuilder<ParticleRateOnDistance>& t);
    static void CheckAuthoring(const ParticleRateOnDistance& c, engine::SceneCheckReport& report);

private:
    engine::Routine CheckDistance();
};

}  // namespace game
