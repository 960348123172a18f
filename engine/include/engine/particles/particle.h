// One particle as callers read and write it, the parameters of an explicit emission, and a collision event.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class ParticleSystem;

struct Particle {
    Vec3 position{0};              // in the system's simulation space (local: relative to its transform)
    Vec3 velocity{0};              // units per second, same space
    float remainingLifetime = 0;   // seconds; at or below 0 the particle is removed
    float startLifetime = 0;
    float startSize = 1;           // world units, the quad's side
    float rotation = 0;            // degrees about the view axis
    float angularVelocity = 0;     // degrees per second
    Color startColor = Color::White();
    uint32_t randomSeed = 0;

    // 0 at birth, 1 at the end of its life.
    float NormalizedAge() const { return startLifetime > 0 ? math::Clamp01(1 - remainingLifetime / startLifetime) : 1.0f; }
    // The colour drawn now: the start colour times the system's colour over lifetime, if on.
    Color GetCurrentColor(const ParticleSystem& system) const;
    float GetCurrentSize(const ParticleSystem& system) const { (void)system; return startSize; }
};

// Emit(params, count): each value given overrides the system's own setting for these particles.
// A given position is in the simulation space and replaces the shape's (unless applyShapeToPosition,
// which adds the shape's point to it); a given velocity replaces speed and direction.
struct EmitParams {
    std::optional<Vec3> position;
    std::optional<Vec3> velocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<float> rotation;         // degrees
    std::optional<float> angularVelocity;  // degrees per second
    std::optional<Color> startColor;
    std::optional<uint32_t> randomSeed;
    bool applyShapeToPosition = false;
};

// A particle that hit a collider in the last step.
struct ParticleCollisionEvent {
    Vec3 intersection{0};   // world space
    Vec3 normal{0};         // surface normal at the hit, world space
    Vec3 velocity{0};       // the particle's world velocity just before the hit
    Ref<Collider> collider;
};

}  // namespace engine
