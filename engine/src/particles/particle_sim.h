// Private to the particle sources: the simulation steps a ParticleSystem's arrays through.
#pragma once

#include <cstdint>

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"

namespace engine {

// Small fast random numbers (PCG32) for emission.
namespace particle_random {
inline uint32_t Next(uint64_t& s) {
    uint64_t old = s;
    s = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t x = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (x >> rot) | (x << ((32u - rot) & 31u));
}
inline float Next01(uint64_t& s) { return float(Next(s) >> 8) * (1.0f / 16777216.0f); }
inline uint64_t StateFromSeed(uint32_t seed) {
    uint64_t z = uint64_t(seed) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
// A fresh seed for systems that draw their own.
uint32_t AutoSeed();
}  // namespace particle_random

// A point and a direction drawn from the shape, in the system's unscaled local frame.
struct ShapeSample {
    Vec3 position{0};
    Vec3 direction{0, 0, 1};
};

class ParticleSystemSim {
public:
    // One step of dt seconds of system time: emission, movement, collisions, triggers, notifications,
    // then removal of the dead.
    static void Step(ParticleSystem& ps, float dt);
    // Appends count particles (within the limit); params may override settings.
    static void EmitNow(ParticleSystem& ps, int count, const EmitParams* params);
    // Removes particles whose remaining lifetime is 0 or less, keeping the trigger lists pointing at the
    // right particles; death sub-emitters fire for them when deaths is set.
    static void Compact(ParticleSystem& ps, bool deaths);
    static void EnsureCapacity(ParticleSystem& ps, uint32_t capacity);
    static void Write(ParticleSystem& ps, uint32_t i, const Particle& p);
    static Particle Read(const ParticleSystem& ps, uint32_t i);
    static void ClearReports(ParticleSystem& ps);

    static ShapeSample SampleShape(const ShapeModule& shape, const Vec3& lossyScale, uint64_t& rng);

    // Trigger and collision passes and their notifications (particle_contacts.cpp).
    static void CollidePass(ParticleSystem& ps, float dt);
    static void TriggerPass(ParticleSystem& ps);
    static void Notify(ParticleSystem& ps);

    // Parts of a step (particle_step.cpp).
    static void Emission(ParticleSystem& ps, float dt);
    static bool Integrate(ParticleSystem& ps, float dt);
    static void FireDeath(ParticleSystem& ps, uint32_t i);
    static void Move(ParticleSystem& ps, uint32_t from, uint32_t to);

    // World position of particle i.
    static Vec3 WorldPosition(const ParticleSystem& ps, uint32_t i);
};

}  // namespace engine
