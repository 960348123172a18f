// TriggerParticleGradient: the entry.
#include "game/world/TriggerParticleGradient.h"

namespace game {

// On a matching entry, hands NewGradient to the particle system as a random start colour; there is
// no exit handler, so the change stays.
void TriggerParticleGradient::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, TriggerTag)) return;
    // The mode is set before the gradient is passed on and rewritten on every matching entry, so
    // FixedGradientMode overrides a mode authored in NewGradient.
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

}  // namespace game
