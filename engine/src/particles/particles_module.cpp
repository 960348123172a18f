// The particles frame module: one step per frame for every enabled system, in the order they were enabled.
#include "engine/particles/particles_module.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/particles/particle_system.h"

namespace engine {

ParticlesModule::ParticlesModule() = default;
ParticlesModule::~ParticlesModule() = default;

int ParticlesModule::liveParticles() const {
    int n = 0;
    for (const ParticleSystem* ps : systems_)
        if (ps) n += ps->particleCount();
    return n;
}

ParticlesModule& ParticlesModule::Of(Engine& engine) {
    if (auto* m = engine.Get<ParticlesModule>()) return *m;
    return *engine.AddModule(std::make_unique<ParticlesModule>());
}

void ParticlesModule::AfterUpdate(const FrameTime& frame) { Advance(frame.deltaTime, frame.unscaledDeltaTime); }

void ParticlesModule::Add(ParticleSystem* ps) {
    if (ps->listIndex_ != ~size_t(0)) return;
    ps->listIndex_ = systems_.size();
    systems_.push_back(ps);
}

void ParticlesModule::Remove(ParticleSystem* ps) {
    size_t i = ps->listIndex_;
    if (i >= systems_.size() || systems_[i] != ps) return;
    ps->listIndex_ = ~size_t(0);
    if (stepping_) {
        systems_[i] = nullptr;  // the pass closes the gap when it ends
        holes_ = true;
        return;
    }
    systems_.erase(systems_.begin() + std::ptrdiff_t(i));
    for (size_t k = i; k < systems_.size(); ++k)
        if (systems_[k]) systems_[k]->listIndex_ = k;
}

void ParticlesModule::Advance(float scaledSeconds, float unscaledSeconds) {
    if (stepping_) return;
    stepping_ = true;
    // Systems enabled during the pass wait for the next frame; those removed leave a gap closed below.
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) {
        ParticleSystem* ps = systems_[i];
        if (!ps) continue;
        ps->instancesDirty_ = true;  // a system in local space moves with its transform
        ps->Simulate(ps->main.useUnscaledTime ? unscaledSeconds : scaledSeconds);
    }
    stepping_ = false;
    if (holes_) {
        holes_ = false;
        size_t w = 0;
        for (ParticleSystem* ps : systems_)
            if (ps) {
                ps->listIndex_ = w;
                systems_[w++] = ps;
            }
        systems_.resize(w);
    }
}

}  // namespace engine
