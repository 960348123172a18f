// Builders for particle tests: a system configured before its object becomes active.
#pragma once

#include <functional>
#include <string>

#include "engine/particles/particle_system.h"
#include "tests/engine/physics/physics_helpers.h"

namespace test {

// A particle system on a new object at position; setup adjusts it before it plays on awake.
inline engine::ParticleSystem* MakeSystem(const std::string& name, const engine::Vec3& position,
                                          const std::function<void(engine::ParticleSystem&)>& setup) {
    engine::ParticleSystem* ps = nullptr;
    Make(name, position, [&](engine::GameObject& go) {
        ps = go.AddComponent<engine::ParticleSystem>();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 7;
        setup(*ps);
    });
    return ps;
}

// Settings that make counting easy: no movement, long lives, no random spread.
inline void Still(engine::ParticleSystem& ps) {
    ps.main.startSpeed = 0;
    ps.main.startLifetime = 100;
    ps.shape.enabled = false;
}

}  // namespace test
