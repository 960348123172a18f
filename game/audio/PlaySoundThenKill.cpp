// PlaySoundThenKill: play, wait, despawn.
#include "game/audio/PlaySoundThenKill.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object_pool.h"
#include "game/audio/AudioTori.h"

namespace game {

// Plays one random clip each time the object is enabled, then hands the object back to its pool.
// OnEnable finds the source and restarts the routine that does the rest.
void PlaySoundThenKill::Describe(engine::TypeBuilder<PlaySoundThenKill>& t) {
    ENGINE_FIELD(t, aSource);
    ENGINE_FIELD(t, clips);
    ENGINE_FIELD(t, minPitch);
    ENGINE_FIELD(t, maxPitch);
}

void PlaySoundThenKill::OnEnable() {
    if (!aSource) aSource = GetComponent<engine::AudioSource>();
    // A routine left from an earlier use would despawn the object too soon.
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(PlayThenDespawn());
}

engine::Routine PlaySoundThenKill::PlayThenDespawn() {
    engine::AudioSource* s = aSource.get();
    const auto* clip = random_.Pick(clips);
    float seconds = 0;
    if (s && clip) {
        s->clip = *clip;
        s->volume = random_.Range(kMinVolume, kMaxVolume);
        s->Play();
        seconds = AudioTori::PlayingTime(clip->get(), s->pitch);
    }
    // With no source or no clip, seconds is still 0 and the object goes back all the same.
    co_await engine::WaitForSeconds(seconds);
    engine::ObjectPool::Despawn(&gameObject());
}

}  // namespace game
