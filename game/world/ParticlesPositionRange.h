// Raises a particle field by its distance to the player: particles within Difference of the player
// stay at transformY, those from Difference + distance on sit PositionRange higher, eased between.
#pragma once

#include <vector>

#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class ParticlesPositionRange : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;  // its own when not set
    std::vector<engine::Particle> particles;
    engine::Ref<engine::GameObject> player;
    float distance = 10;       // the width of the rise
    float LerpDistance = 5;
    float Difference = 0;      // distance − LerpDistance: how near stays low
    float InitialDistance = 0;
    float PositionRange = 2;   // the rise
    float transformY = 0;      // the particles' base height
    float UpdateDistance = 0;  // the last particle's distance less Difference

    // The height of a particle at distance d from the player.
    float Height(float d) const;

    void Update() override;
    static void Describe(engine::TypeBuilder<ParticlesPositionRange>& t);
    static void CheckAuthoring(const ParticlesPositionRange& p, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
