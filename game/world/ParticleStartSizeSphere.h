// ParticleStartSizeSphere: a distance sphere over the start size of a particle system on a character that
// measures its own distance to the player; the player is recognised by the "Player" layer.
#pragma once

#include "engine/particles/particle_system.h"
#include "game/world/DistanceSphere.h"
#include "game/world/IPlayerDistance.h"

namespace game {

class ParticleStartSizeSphere : public DistanceSphere {
public:
    engine::Ref<engine::ParticleSystem> ps;
    float TargetSize = 1;   // the near value
    float InitialSize = 0;  // the start size when created: the far value
    bool TargetSizeAsInitialSize = false;
    float UpdateSize = 0;   // rounded to 2 decimals, halves to even
    engine::Ref<IPlayerDistance> _omino;  // the character among the parents
    int _playerlayer = -1;

    ParticleStartSizeSphere()
        : DistanceSphere(10, {.rule = Rule::B, .storeZero = true, .perFrame = true, .scaleByObject = true}) {}
    static void Describe(engine::TypeBuilder<ParticleStartSizeSphere>& t);
    static void CheckAuthoring(const ParticleStartSizeSphere& s, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnStart() override;
    bool IsPlayer(const engine::GameObject& other) const override { return other.layer() == _playerlayer; }
    bool Capture() override;
    float EntryInitialDistance(float distance) const override;
    void Write(float factor) override;
};

}  // namespace game
