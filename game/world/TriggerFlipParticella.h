// TriggerFlipParticella: a particle system's particles are mirrored along x while an object of the named
// layer is inside.
#pragma once

#include "engine/render/particle_renderer.h"
#include "game/world/TriggerVolume.h"

namespace game {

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
