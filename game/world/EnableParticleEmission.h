// When enabled, switches emission on for one list of particle systems and off for another.
#pragma once

#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"

namespace game {

class EnableParticleEmission : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> EnableEmission;
    std::vector<engine::Ref<engine::ParticleSystem>> DisableEmission;

    static void Describe(engine::TypeBuilder<EnableParticleEmission>& t) {
        ENGINE_FIELD(t, EnableEmission);
        ENGINE_FIELD(t, DisableEmission);
    }

protected:
    void OnEnable() override {
        for (auto& s : EnableEmission)
            if (engine::ParticleSystem* p = s.get()) p->emission.enabled = true;
        for (auto& s : DisableEmission)
            if (engine::ParticleSystem* p = s.get()) p->emission.enabled = false;
    }
};

}  // namespace game
