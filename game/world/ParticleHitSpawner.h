// The base of the components that react where another object's particles hit them: for each hit the
// first particle close to the hit point decides; one visible enough spawns, one time in RandomDivider.
#pragma once

#include <vector>

#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class ParticleHitSpawner : public engine::Behaviour {
public:
    static constexpr float kVisibleAlpha = 0.7f;  // particles at or below this alpha spawn nothing
    static constexpr size_t kInitialBuffer = 50;

    engine::Ref<engine::GameObject> spawnTarget;  // the template copied at the hit
    int RandomDivider = 1;                         // one qualifying hit in RandomDivider spawns, on average
    std::vector<engine::Particle> m_Particles;     // the hitting system's particles, read at each hit
    std::vector<engine::ParticleCollisionEvent> _events;

    template <class T>
    static void DescribeHits(engine::TypeBuilder<T>& t) {
        ENGINE_FIELD(t, spawnTarget);
        ENGINE_FIELD(t, RandomDivider);
    }
    static void CheckHits(const ParticleHitSpawner& s, engine::SceneCheckReport& report);

protected:
    ParticleHitSpawner(int divider, float reachSquared) : RandomDivider(divider), reachSquared_(reachSquared) {}
    void Awake() override;
    void OnParticleCollision(engine::GameObject& other) override;

    // A visible particle drew the spawn, at position (world) with its current colour; returns whether the
    // particle was changed and the particles are to be written back.
    virtual bool Spawn(engine::ParticleSystem& system, engine::Particle& particle, const engine::Vec3& position,
                       const engine::Color& colour) = 0;
    // The template, with a warning once when it is missing.
    engine::GameObject* Template();

private:
    float reachSquared_;
    bool warned_ = false;
};

}  // namespace game
