// The settings groups of a particle system (main, emission, shape, collision, trigger, over-lifetime, sub-emitters).
//
// Every group is a plain structure of public fields, read by the simulation at each step, so a change takes
// effect from the next step. In scene files each group is an object of its fields: "main": {"maxParticles": 50}.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/gradient.h"
#include "engine/core/handle.h"
#include "engine/particles/min_max.h"
#include "engine/scene/field.h"
#include "engine/scene/layers.h"

namespace engine {

class Collider;
class Mesh;
class ParticleSystem;

enum class ParticleSimulationSpace : uint8_t {
    Local = 0,  // particles move with the system's transform (position and rotation)
    World = 1,  // particles stay where they were emitted
};

struct MainModule {
    float duration = 5;             // seconds of one emission cycle
    bool loop = true;               // start a new cycle after each; otherwise emission ends after one
    float startDelay = 0;           // seconds between Play and the first emission
    bool playOnAwake = true;        // Play whenever the object becomes active
    MinMaxCurve startLifetime = 5;  // seconds
    MinMaxCurve startSpeed = 5;     // units per second along the shape's direction
    MinMaxCurve startSize = 1;      // world units
    MinMaxCurve startRotation = 0;  // radians
    MinMaxGradient startColor = Color::White();
    float gravityModifier = 0;      // times the physics gravity
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1;      // times the frame's time
    bool useUnscaledTime = false;   // run on real time (keeps moving while the time scale is 0)
    int maxParticles = 1000;        // live particles at most; lowering it removes the newest beyond it

    static void Describe(StructBuilder<MainModule>& b);
};

struct ParticleBurst {
    float time = 0;           // seconds into the cycle
    MinMaxCurve count = 30;   // particles per firing (rounded down)
    int cycleCount = 1;       // firings per cycle; 0 repeats until the cycle ends
    float repeatInterval = 0.01f;
    float probability = 1;    // chance of each firing

    static void Describe(StructBuilder<ParticleBurst>& b);
};

struct EmissionModule {
    bool enabled = true;             // off: no rate or burst emission (Emit still works)
    MinMaxCurve rateOverTime = 10;   // particles per second
    std::vector<ParticleBurst> bursts;

    int burstCount() const { return int(bursts.size()); }
    void SetBurst(int index, const ParticleBurst& burst);  // grows the list as needed
    ParticleBurst GetBurst(int index) const { return index >= 0 && index < burstCount() ? bursts[size_t(index)] : ParticleBurst{}; }

    static void Describe(StructBuilder<EmissionModule>& b);
};

enum class ParticleShapeType : uint8_t {
    Sphere = 0,      // from inside the sphere (or its surface), outwards
    Hemisphere = 1,  // the half with z >= 0
    Cone = 2,        // from the base disc in the x-y plane, along +z spread by angle
    Box = 3,         // from inside a unit box times scale, along +z
    Circle = 4,      // from a disc in the x-y plane, outwards within the plane
    Mesh = 5,        // from a random vertex of mesh, along its normal
};

// The emitter's shape, placed in the system's space by position, rotation (degrees) and scale.
struct ShapeModule {
    bool enabled = true;           // off: every particle starts at the centre, along +z
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;
    float radiusThickness = 1;     // 0 emits from the surface or rim only, 1 from the whole volume or disc
    float angle = 25;              // cone spread, degrees
    float arc = 360;               // degrees of the circle or cone used
    Vec3 position{0};
    Vec3 rotation{0};
    Vec3 scale{1};
    std::shared_ptr<Mesh> mesh;    // the Mesh shape
    float randomDirectionAmount = 0;  // 0 the shape's direction .. 1 a random direction

    static void Describe(StructBuilder<ShapeModule>& b);
};

// Collisions with the physics world's non-trigger colliders: bounce, slow down, lose life, report.
struct CollisionModule {
    bool enabled = false;
    LayerMask collidesWith = LayerMask::Everything();
    float bounce = 1;              // fraction of the speed into the surface sent back out
    float dampen = 0;              // fraction of the speed lost at each hit
    float lifetimeLoss = 0;        // fraction of the start lifetime lost at each hit
    float minKillSpeed = 0;        // a particle slower than this after a hit dies
    float radiusScale = 1;         // collision radius as a fraction of half the particle's size
    bool sendCollisionMessages = true;  // OnParticleCollision on both objects

    static void Describe(StructBuilder<CollisionModule>& b);
};

// What happens to particles in relation to the trigger module's colliders.
enum class ParticleOverlapAction : uint8_t {
    Ignore = 0,
    Kill = 1,
    Callback = 2,  // listed for GetTriggerParticles, and OnParticleTrigger is sent
};

enum class ParticleTriggerEventType : uint8_t {
    Inside = 0,   // inside a collider this step
    Outside = 1,  // inside none this step
    Enter = 2,    // inside now, not in the step before
    Exit = 3,     // inside in the step before, not now
};

struct TriggerModule {
    bool enabled = false;
    ParticleOverlapAction inside = ParticleOverlapAction::Ignore;
    ParticleOverlapAction outside = ParticleOverlapAction::Ignore;
    ParticleOverlapAction enter = ParticleOverlapAction::Ignore;
    ParticleOverlapAction exit = ParticleOverlapAction::Ignore;
    float radiusScale = 1;           // a particle counts as inside within this fraction of half its size
    std::vector<Ref<Collider>> colliders;  // box, sphere, capsule or controller colliders

    // Slot index holds c (the list grows as needed; null clears the slot).
    void SetCollider(int index, Collider* c);
    Collider* GetCollider(int index) const;
    int colliderCount() const { return int(colliders.size()); }
    void AddCollider(Collider* c);
    void RemoveCollider(int index);

    static void Describe(StructBuilder<TriggerModule>& b);
};

// The colour drawn is the start colour times this gradient at the particle's age (0 birth .. 1 death).
struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;

    static void Describe(StructBuilder<ColorOverLifetimeModule>& b);
};

struct VelocityOverLifetimeModule {
    bool enabled = false;
    Vec3 linear{0};       // added to each particle's movement, units per second, in the simulation space
    float orbitalZ = 0;   // turn about the system's z axis through its centre, radians per second

    static void Describe(StructBuilder<VelocityOverLifetimeModule>& b);
};

enum class SubEmitterType : uint8_t { Death = 0, Collision = 1 };

struct SubEmitter {
    Ref<ParticleSystem> system;   // emits at the particle's world position (best with world simulation)
    SubEmitterType type = SubEmitterType::Death;
    int emitCount = 1;
    bool inheritColor = false;

    static void Describe(StructBuilder<SubEmitter>& b);
};

struct SubEmittersModule {
    bool enabled = false;
    std::vector<SubEmitter> subEmitters;

    int subEmittersCount() const { return int(subEmitters.size()); }
    static void Describe(StructBuilder<SubEmittersModule>& b);
};

}  // namespace engine
