// The settings groups' scene-file descriptions and their small helpers.
#include "engine/particles/particle_modules.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"

namespace engine {

void MainModule::Describe(StructBuilder<MainModule>& b) {
    b.Field("duration", &MainModule::duration)
        .Field("loop", &MainModule::loop)
        .Field("startDelay", &MainModule::startDelay)
        .Field("playOnAwake", &MainModule::playOnAwake)
        .Field("startLifetime", &MainModule::startLifetime)
        .Field("startSpeed", &MainModule::startSpeed)
        .Field("startSize", &MainModule::startSize)
        .Field("startRotation", &MainModule::startRotation)
        .Field("startColor", &MainModule::startColor)
        .Field("gravityModifier", &MainModule::gravityModifier)
        .Field("simulationSpace", &MainModule::simulationSpace)
        .Field("simulationSpeed", &MainModule::simulationSpeed)
        .Field("useUnscaledTime", &MainModule::useUnscaledTime)
        .Field("maxParticles", &MainModule::maxParticles);
}

void ParticleBurst::Describe(StructBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycleCount", &ParticleBurst::cycleCount)
        .Field("repeatInterval", &ParticleBurst::repeatInterval)
        .Field("probability", &ParticleBurst::probability);
}

void EmissionModule::Describe(StructBuilder<EmissionModule>& b) {
    b.Field("enabled", &EmissionModule::enabled).Field("rateOverTime", &EmissionModule::rateOverTime).Field("bursts", &EmissionModule::bursts);
}

void EmissionModule::SetBurst(int index, const ParticleBurst& burst) {
    if (index < 0) return;
    if (size_t(index) >= bursts.size()) bursts.resize(size_t(index) + 1);
    bursts[size_t(index)] = burst;
}

void ShapeModule::Describe(StructBuilder<ShapeModule>& b) {
    b.Field("enabled", &ShapeModule::enabled)
        .Field("shapeType", &ShapeModule::shapeType)
        .Field("radius", &ShapeModule::radius)
        .Field("radiusThickness", &ShapeModule::radiusThickness)
        .Field("angle", &ShapeModule::angle)
        .Field("arc", &ShapeModule::arc)
        .Field("position", &ShapeModule::position)
        .Field("rotation", &ShapeModule::rotation)
        .Field("scale", &ShapeModule::scale)
        .Field("mesh", &ShapeModule::mesh)
        .Field("randomDirectionAmount", &ShapeModule::randomDirectionAmount);
}

void CollisionModule::Describe(StructBuilder<CollisionModule>& b) {
    b.Field("enabled", &CollisionModule::enabled)
        .Field("collidesWith", &CollisionModule::collidesWith)
        .Field("bounce", &CollisionModule::bounce)
        .Field("dampen", &CollisionModule::dampen)
        .Field("lifetimeLoss", &CollisionModule::lifetimeLoss)
        .Field("minKillSpeed", &CollisionModule::minKillSpeed)
        .Field("radiusScale", &CollisionModule::radiusScale)
        .Field("sendCollisionMessages", &CollisionModule::sendCollisionMessages);
}

void TriggerModule::Describe(StructBuilder<TriggerModule>& b) {
    b.Field("enabled", &TriggerModule::enabled)
        .Field("inside", &TriggerModule::inside)
        .Field("outside", &TriggerModule::outside)
        .Field("enter", &TriggerModule::enter)
        .Field("exit", &TriggerModule::exit)
        .Field("radiusScale", &TriggerModule::radiusScale)
        .Field("colliders", &TriggerModule::colliders);
}

void TriggerModule::SetCollider(int index, Collider* c) {
    if (index < 0) return;
    if (size_t(index) >= colliders.size()) colliders.resize(size_t(index) + 1);
    colliders[size_t(index)] = c;
}

Collider* TriggerModule::GetCollider(int index) const {
    return index >= 0 && size_t(index) < colliders.size() ? colliders[size_t(index)].get() : nullptr;
}

void TriggerModule::AddCollider(Collider* c) { colliders.emplace_back(c); }

void TriggerModule::RemoveCollider(int index) {
    if (index >= 0 && size_t(index) < colliders.size()) colliders.erase(colliders.begin() + index);
}

void ColorOverLifetimeModule::Describe(StructBuilder<ColorOverLifetimeModule>& b) {
    b.Field("enabled", &ColorOverLifetimeModule::enabled).Field("color", &ColorOverLifetimeModule::color);
}

void VelocityOverLifetimeModule::Describe(StructBuilder<VelocityOverLifetimeModule>& b) {
    b.Field("enabled", &VelocityOverLifetimeModule::enabled)
        .Field("linear", &VelocityOverLifetimeModule::linear)
        .Field("orbitalZ", &VelocityOverLifetimeModule::orbitalZ);
}

void SubEmitter::Describe(StructBuilder<SubEmitter>& b) {
    b.Field("system", &SubEmitter::system)
        .Field("type", &SubEmitter::type)
        .Field("emitCount", &SubEmitter::emitCount)
        .Field("inheritColor", &SubEmitter::inheritColor);
}

void SubEmittersModule::Describe(StructBuilder<SubEmittersModule>& b) {
    b.Field("enabled", &SubEmittersModule::enabled).Field("subEmitters", &SubEmittersModule::subEmitters);
}

}  // namespace engine
