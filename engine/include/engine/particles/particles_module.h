// The frame module that steps every playing particle system once per frame, after the update calls.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace engine {

class ParticleSystem;

class ParticlesModule final : public Module {
public:
    ParticlesModule();
    ~ParticlesModule() override;

    void AfterUpdate(const FrameTime& frame) override;

    // Steps every enabled system on an active object by one frame of scaled (or, for systems on
    // unscaled time, real) seconds, in the order they became enabled; then sends their notifications.
    void Advance(float scaledSeconds, float unscaledSeconds);

    // The module of the current engine, added on first use when InstallModules did not add it.
    static ParticlesModule& Of(Engine& engine);

    // Particles alive in the enabled systems.
    int liveParticles() const;

    // Internal: systems join while enabled.
    void Add(ParticleSystem* ps);
    void Remove(ParticleSystem* ps);

private:
    std::vector<ParticleSystem*> systems_;
    bool stepping_ = false;
    bool holes_ = false;
};

}  // namespace engine
