// Sounds of particles entering a trigger.
#include "game/world/PlaySoundOnParticleTrigger.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace game {

// Answers the particle system's trigger callback: the particles that entered are read into enter,
// one sound is played for the whole batch, and the buffer is written back. Awake settles ps
// beforehand, since the callback returns at once without a system.
void PlaySoundOnParticleTrigger::Describe(engine::TypeBuilder<PlaySoundOnParticleTrigger>& t) {
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, aSource);
    ENGINE_FIELD(t, CollisionClips);
    ENGINE_FIELD(t, KillOnTrigger);
}

void PlaySoundOnParticleTrigger::CheckAuthoring(const PlaySoundOnParticleTrigger& p, engine::SceneCheckReport& report) {
    if (!p.ps && !p.GetComponent<engine::ParticleSystem>())
        report.Problem("ps", "a required reference is missing (no particle system on its object either)");
    report.Require(p.aSource, "aSource");
    if (p.CollisionClips.empty()) report.Problem("CollisionClips", "no clips to play");
}

void PlaySoundOnParticleTrigger::Awake() {
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
}

void PlaySoundOnParticleTrigger::OnParticleTrigger() {
    engine::ParticleSystem* system = ps.get();
    if (!system) return;
    const int n = system->GetTriggerParticles(engine::ParticleTriggerEventType::Enter, enter);
    if (n > 0)
        if (engine::AudioSource* source = aSource.get()) {
            source->pitch = engine::Random::Range(kPitchMin, kPitchMax);
            source->volume = engine::Random::Range(kVolumeMin, kVolumeMax);
            // An empty list leaves the source's present clip in place, and Play still runs with
            // it.
            if (!CollisionClips.empty()) source->clip = CollisionClips[size_t(engine::Random::Range(0, int(CollisionClips.size())))];
            source->Play();
        }
    // A negative remaining lifetime ends a particle. The loop changes the copies held in enter, so
    // the kill reaches the system only through the SetTriggerParticles call that follows.
    if (KillOnTrigger)
        for (engine::Particle& p : enter) p.remainingLifetime = -1;
    system->SetTriggerParticles(engine::ParticleTriggerEventType::Enter, enter);
}

}  // namespace game
