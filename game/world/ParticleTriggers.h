// Trigger volumes over particle systems:
//   TriggerParticleEmission       on entry: emission on for ToEnable, off for ToDisable
//   TriggerParticleEmissionInOut  inside: ActiveInside emitting, ActiveOutside not; swapped outside
//   TriggerParticleGradient       on entry: particleSystem's particles take random colours of NewGradient
//   TriggerFlipParticella         particles mirrored along x while an object of the named layer is inside
#pragma once

#include "engine/core/gradient.h"
#include "engine/particles/particle_system.h"
#include "engine/render/particle_renderer.h"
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

class TriggerParticleEmissionInOut : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    RefList<engine::ParticleSystem> ActiveInside;
    RefList<engine::ParticleSystem> ActiveOutside;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerParticleEmissionInOut>& t);
};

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

class TriggerFlipParticella : public TriggerVolume {
public:
    std::string DesiredTag = "Player";  // the name of the layer that counts
    engine::Ref<engine::ParticleRenderer> ps;
    int _playerLayer = -1;              // DesiredTag's layer number, looked up when created

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerFlipParticella>& t);
    static void CheckAuthoring(const TriggerFlipParticella& c, engine::SceneCheckReport& report);
};

}  // namespace game
