// Gives a particle system a random seed from 1 to 999 on its first frame, so copies of one template
// do not all play the same particles.
#pragma once

#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class EnableRandomSeed : public engine::Behaviour {
public:
    static constexpr int kMaxSeed = 999;

    engine::Ref<engine::ParticleSystem> ps;  // its own when not set

    static void Describe(engine::TypeBuilder<EnableRandomSeed>& t) { ENGINE_FIELD(t, ps); }
    static void CheckAuthoring(const EnableRandomSeed& e, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
