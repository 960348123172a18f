// FootstepsGiungla: colours written back to the trigger particles.
#include "game/player/FootstepsGiungla.h"

#include "engine/scene/game_object.h"

namespace game {

// Recolours particles as they cross the trigger: the particle system is looked up once in Awake,
// and OnParticleTrigger fetches the crossing particles, edits them and hands them back.
void FootstepsGiungla::Awake() { system_ = GetComponent<engine::ParticleSystem>(); }

void FootstepsGiungla::OnParticleTrigger() {
    engine::ParticleSystem* ps = system_.get();
    if (!ps) return;
    const int entered = ps->GetTriggerParticles(engine::ParticleTriggerEventType::Enter, enter_);
    const int left = ps->GetTriggerParticles(engine::ParticleTriggerEventType::Exit, exit_);
    for (int i = 0; i < entered; ++i) enter_[size_t(i)].startColor = engine::Color::White();
    for (int i = 0; i < left; ++i) exit_[size_t(i)].startColor.a = 0;
    // The edits sit in enter_ and exit_ and reach the system through these calls.
    ps->SetTriggerParticles(engine::ParticleTriggerEventType::Enter, enter_);
    ps->SetTriggerParticles(engine::ParticleTriggerEventType::Exit, exit_);
}

}  // namespace game
