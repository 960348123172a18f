// Trigger volumes over particle emission, colours and mirroring.
#include "game/world/ParticleTriggers.h"

#include "engine/scene/layers.h"

namespace game {

// Reacts to colliders entering or leaving by switching emission, recolouring or mirroring
// particles. Each handler first filters the collider, by tag for the emission and gradient
// triggers and by layer number for the flip, then writes straight to the referenced systems. No
// handler remembers who is inside, and the emission and gradient triggers without an exit handler
// leave their change in place.
void TriggerParticleEmission::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEmittingAll(ToEnable, true);
    // Runs last, so a system listed in both lists ends up off.
    SetEmittingAll(ToDisable, false);
}

void TriggerParticleEmission::Describe(engine::TypeBuilder<TriggerParticleEmission>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, ToEnable);
    ENGINE_FIELD(t, ToDisable);
}

void TriggerParticleEmissionInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEmittingAll(ActiveInside, true);
    SetEmittingAll(ActiveOutside, false);
}

// Reverses the entry. A system in both lists ends up emitting here, but silent after an entry,
// since the second call wins. Until the first crossing the systems keep their authored state.
void TriggerParticleEmissionInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEmittingAll(ActiveInside, false);
    SetEmittingAll(ActiveOutside, true);
}

void TriggerParticleEmissionInOut::Describe(engine::TypeBuilder<TriggerParticleEmissionInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, ActiveInside);
    ENGINE_FIELD(t, ActiveOutside);
}

void TriggerParticleGradient::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, TriggerTag)) return;
    // The mode is stored in NewGradient itself, and before the start colour is built from it, so a
    // changed FixedGradientMode takes effect at the next entry.
    NewGradient.mode = FixedGradientMode ? engine::GradientMode::Fixed : engine::GradientMode::Blend;
    if (engine::ParticleSystem* p = particleSystem.get()) p->main.startColor = engine::MinMaxGradient::RandomFrom(NewGradient);
    else Missing("particleSystem");
}

void TriggerParticleGradient::CheckAuthoring(const TriggerParticleGradient& c, engine::SceneCheckReport& report) {
    report.Require(c.particleSystem, "particleSystem");
}

void TriggerParticleGradient::Describe(engine::TypeBuilder<TriggerParticleGradient>& t) {
    ENGINE_FIELD(t, TriggerTag);
    ENGINE_FIELD(t, particleSystem);
    ENGINE_FIELD(t, NewGradient);
    ENGINE_FIELD(t, FixedGradientMode);
}

// DesiredTag is resolved as a layer name once; changing it later has no effect on the comparisons
// below.
void TriggerFlipParticella::Awake() { _playerLayer = engine::LayerMask::NameToLayer(DesiredTag); }

void TriggerFlipParticella::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != _playerLayer) return;
    if (engine::ParticleRenderer* r = ps.get()) r->flip = engine::Vec3(1, 0, 0);
    else Missing("ps");
}

void TriggerFlipParticella::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer() != _playerLayer) return;
    // Clears the flip on all three axes, so an authored flip does not come back after the first
    // exit.
    if (engine::ParticleRenderer* r = ps.get()) r->flip = engine::Vec3(0, 0, 0);
    else Missing("ps");
}

void TriggerFlipParticella::CheckAuthoring(const TriggerFlipParticella& c, engine::SceneCheckReport& report) {
    report.Require(c.ps, "ps");
    // A negative number is how an unknown layer name shows itself.
    if (engine::LayerMask::NameToLayer(c.DesiredTag) < 0) report.Problem("DesiredTag", "names no layer of the project");
}

void TriggerFlipParticella::Describe(engine::TypeBuilder<TriggerFlipParticella>& t) {
    ENGINE_FIELD(t, DesiredTag);
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, _playerLayer);
}

}  // namespace game
