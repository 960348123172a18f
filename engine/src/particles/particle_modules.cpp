// The settings groups' scene-file descriptions and their small helpers.
#include "engine/particles/particle_modules.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"

namespace engine {

void MainModule::Describe(StructBuilder<MainModule>& b) {
    ENGINE_FIELD(b, duration);
    // When false, Emission stops at the end of the first cycle, and the system stops playing once
    // its last particle is gone.
    ENGINE_FIELD(b, loop);
    ENGINE_FIELD(b, startDelay);
    ENGINE_FIELD(b, playOnAwake);
    ENGINE_FIELD(b, startLifetime);
    ENGINE_FIELD(b, startSpeed);
    ENGINE_FIELD(b, startSize);
    // Taken as radians: EmitNow converts the drawn value to degrees for storage.
    ENGINE_FIELD(b, startRotation);
    ENGINE_FIELD(b, startColor);
    ENGINE_FIELD(b, gravityModifier);
    ENGINE_FIELD(b, simulationSpace);
    ENGINE_FIELD(b, simulationSpeed);
    ENGINE_FIELD(b, useUnscaledTime);
    ENGINE_FIELD(b, maxParticles);
}

void ParticleBurst::Describe(StructBuilder<ParticleBurst>& b) {
    ENGINE_FIELD(b, time);
    ENGINE_FIELD(b, count);
    // Zero or less means no limit, so the burst repeats until the cycle ends.
    ENGINE_FIELD(b, cycleCount);
    // Emission raises this to at least 0.001 seconds, which keeps its burst loop finite.
    ENGINE_FIELD(b, repeatInterval);
    ENGINE_FIELD(b, probability);
}

void EmissionModule::Describe(StructBuilder<EmissionModule>& b) {
    ENGINE_FIELD(b, enabled);
    ENGINE_FIELD(b, rateOverTime);
    ENGINE_FIELD(b, bursts);
}

// Emission counts fired repeats by index, so replacing a burst in the middle of a cycle keeps the
// count of the one it replaces.
void EmissionModule::SetBurst(int index, const ParticleBurst& burst) {
    if (index < 0) return;
    // Setting index 3 in a list of one grows it to four, with default bursts at 1 and 2. Negative
    // indices are ignored.
    if (size_t(index) >= bursts.size()) bursts.resize(size_t(index) + 1);
    bursts[size_t(index)] = burst;
}

void ShapeModule::Describe(StructBuilder<ShapeModule>& b) {
    ENGINE_FIELD(b, enabled);
    ENGINE_FIELD(b, shapeType);
    ENGINE_FIELD(b, radius);
    // A share of the radius counted from the outside: 0 starts particles on the surface only, 1
    // anywhere within.
    ENGINE_FIELD(b, radiusThickness);
    ENGINE_FIELD(b, angle);
    ENGINE_FIELD(b, arc);
    ENGINE_FIELD(b, position);
    ENGINE_FIELD(b, rotation);
    ENGINE_FIELD(b, scale);
    ENGINE_FIELD(b, mesh);
    ENGINE_FIELD(b, randomDirectionAmount);
}

void CollisionModule::Describe(StructBuilder<CollisionModule>& b) {
    ENGINE_FIELD(b, enabled);
    ENGINE_FIELD(b, collidesWith);
    ENGINE_FIELD(b, bounce);
    ENGINE_FIELD(b, dampen);
    // A share of the particle's full lifetime, taken off at each hit.
    ENGINE_FIELD(b, lifetimeLoss);
    ENGINE_FIELD(b, minKillSpeed);
    ENGINE_FIELD(b, radiusScale);
    ENGINE_FIELD(b, sendCollisionMessages);
}

void TriggerModule::Describe(StructBuilder<TriggerModule>& b) {
    ENGINE_FIELD(b, enabled);
    ENGINE_FIELD(b, inside);
    ENGINE_FIELD(b, outside);
    ENGINE_FIELD(b, enter);
    ENGINE_FIELD(b, exit);
    ENGINE_FIELD(b, radiusScale);
    ENGINE_FIELD(b, colliders);
}

// Grows the list as needed, as SetBurst does. Slots whose reference gives null are passed over by
// TriggerPass, so gaps do no harm.
void TriggerModule::SetCollider(int index, Collider* c) {
    if (index < 0) return;
    if (size_t(index) >= colliders.size()) colliders.resize(size_t(index) + 1);
    colliders[size_t(index)] = c;
}

Collider* TriggerModule::GetCollider(int index) const {
    return index >= 0 && size_t(index) < colliders.size() ? colliders[size_t(index)].get() : nullptr;
}

// Duplicates are not filtered; a repeated active collider takes another of TriggerPass's limited
// slots.
void TriggerModule::AddCollider(Collider* c) { colliders.emplace_back(c); }

void TriggerModule::RemoveCollider(int index) {
    // Later colliders move down one index, so removing several by index should go from the highest
    // to the lowest.
    if (index >= 0 && size_t(index) < colliders.size()) colliders.erase(colliders.begin() + index);
}

void ColorOverLifetimeModule::Describe(StructBuilder<ColorOverLifetimeModule>& b) {
    ENGINE_FIELD(b, enabled);
    ENGINE_FIELD(b, color);
}

void VelocityOverLifetimeModule::Describe(StructBuilder<VelocityOverLifetimeModule>& b) {
    ENGINE_FIELD(b, enabled);
    ENGINE_FIELD(b, linear);
    ENGINE_FIELD(b, orbitalZ);
}

void SubEmitter::Describe(StructBuilder<SubEmitter>& b) {
    ENGINE_FIELD(b, system);
    ENGINE_FIELD(b, type);
    ENGINE_FIELD(b, emitCount);
    ENGINE_FIELD(b, inheritColor);
}

void SubEmittersModule::Describe(StructBuilder<SubEmittersModule>& b) {
    ENGINE_FIELD(b, enabled);
    ENGINE_FIELD(b, subEmitters);
}

}  // namespace engine
