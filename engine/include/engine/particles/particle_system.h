// The particle system component: emits, moves and removes particles; its ParticleRenderer draws them.
//
// Simulation runs once per frame in the particles module, after the behaviours' Update and the tweens
// (see docs/architecture.md), on game time times main.simulationSpeed; it stands still while the time
// scale is 0 or the system is paused. Collision messages (OnParticleCollision) and the trigger
// notification (OnParticleTrigger) are sent right after the system's step, to the behaviours of the
// system's object (and, for collisions, of the object hit).
//
//   ps->emission.rateOverTime = 20;           // settings take effect at the next step
//   ps->main.startColor = MinMaxGradient::RandomFrom(gradient);
//   ps->Emit(1);
//   int n = ps->GetTriggerParticles(ParticleTriggerEventType::Enter, enter);   // inside OnParticleTrigger
//   for (int i = 0; i < n; ++i) enter[i].startColor = Color::White();
//   ps->SetTriggerParticles(ParticleTriggerEventType::Enter, enter);          // written back
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/particles/particle.h"
#include "engine/particles/particle_modules.h"
#include "engine/render/particle_renderer.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;

enum class ParticleStopBehavior : uint8_t {
    StopEmitting = 0,          // live particles play out
    StopEmittingAndClear = 1,  // live particles are removed too
};

class ParticleSystem final : public Component, public ParticleSource {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    CollisionModule collision;
    TriggerModule trigger;
    ColorOverLifetimeModule colorOverLifetime;
    VelocityOverLifetimeModule velocityOverLifetime;
    SubEmittersModule subEmitters;
    // With useAutoRandomSeed off, every Play from a stopped state replays the same random sequence from
    // randomSeed; with it on, each system draws its own seed.
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    // Play, stop, pause and clear act on child systems too unless withChildren is false.
    // Play resumes a paused system; otherwise it starts emission from time 0 (nothing if already emitting).
    void Play() { Play(true); }
    void Play(bool withChildren);
    void Stop() { Stop(true); }
    void Stop(bool withChildren, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause() { Pause(true); }   // freezes particles and emission until Play
    void Pause(bool withChildren);
    void Clear() { Clear(true); }   // removes every live particle
    void Clear(bool withChildren);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    float time() const { return time_; }   // seconds into the current cycle

    // Emits at once (within main.maxParticles); a stopped system starts simulating without emitting.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    int particleCount() const { return int(count_); }
    // Copies the live particles into out, resized to the count (its capacity is kept); returns the count.
    int GetParticles(std::vector<Particle>& out) const;
    // Copies up to out.size() live particles; returns how many were written.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles by the given ones (at most main.maxParticles); those whose remaining
    // lifetime is 0 or less are removed.
    void SetParticles(std::span<const Particle> particles);
    void SetParticles(const std::vector<Particle>& particles, int count);

    // The particles of the last step's trigger test for one event type (only types whose action is
    // Callback are listed), in particle order; out is resized to the count. Valid until the next step.
    int GetTriggerParticles(ParticleTriggerEventType type, std::vector<Particle>& out) const;
    // Writes a list read with GetTriggerParticles back to the particles it came from (changed colour,
    // lifetime, position...). A shorter list writes back its first entries.
    void SetTriggerParticles(ParticleTriggerEventType type, const std::vector<Particle>& particles);

    // The last step's collision events of this system with colliders of other (or with colliders of
    // bodies on other); out is resized to the count.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
    int collisionEventCount() const { return int(events_.size()); }

    // Advances the system by dt seconds of its own time (what the frame does; tests and tools may call it).
    void Simulate(float dt);

    // ParticleSource: the live particles in world space, as drawn.
    const ParticleInstance* LiveParticles(size_t& count) const override;

    static void Describe(TypeBuilder<ParticleSystem>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSystemSim;
    friend class ParticlesModule;

    // Live particles, structure of arrays, [0, count_).
    struct Store {
        std::vector<float> px, py, pz, vx, vy, vz;
        std::vector<float> remaining, lifetime, size, rotation, spin;
        std::vector<Color> color;
        std::vector<uint32_t> seed;
        std::vector<uint8_t> inside;   // trigger state of the last step
    };
    Store store_;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;

    // Play state.
    bool playing_ = false, emitting_ = false, paused_ = false;
    float time_ = 0, delayLeft_ = 0;
    double rateCarry_ = 0;
    std::vector<int> burstFired_;   // firings of each burst in this cycle
    uint64_t rng_ = 0;

    // Last step's reports.
    std::vector<uint32_t> triggerLists_[4];
    std::vector<ParticleCollisionEvent> events_;
    std::vector<ObjectId> eventObjects_;   // the receiving object of each event

    // Scratch, kept between steps so steady state allocates nothing.
    std::vector<Vec3> previous_;
    std::vector<uint32_t> remap_, original_;
    std::vector<ObjectId> receivers_;
    bool stepping_ = false;
    bool needsCompact_ = false;
    bool spinning_ = false;  // some particle has a spin
    mutable std::vector<ParticleInstance> instances_;
    mutable bool instancesDirty_ = true;
    size_t listIndex_ = ~size_t(0);  // place in the module's list
};

}  // namespace engine
