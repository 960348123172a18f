// The enemy's loop and death sound.
#include "game/characters/EnemyAudio.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace game {

namespace {
// Plays an enemy's loop and its death sound through one shared audio source. StartLoop picks the
// clip and either plays it at once or, on an object with a sphere collider, leaves playback to the
// trigger methods. Death starts a coroutine that takes the source over, then restores its settings
// and calls StartLoop again.
constexpr float kQuietAfterDeath = 3;

// Returns a pointer into the caller's vector, valid only while that vector is unchanged. Null
// means an empty list, and callers then keep the clip already on the source.
const std::shared_ptr<engine::AudioClip>* PickOne(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[size_t(engine::Random::Range(0, int(clips.size())))];
}
}  // namespace

void EnemyAudio::Describe(engine::TypeBuilder<EnemyAudio>& t) {
    ENGINE_FIELD(t, aSource);
    ENGINE_FIELD(t, TeschioLoop);
    ENGINE_FIELD(t, Danno);
}

void EnemyAudio::Awake() {
    if (!aSource) aSource = GetComponent<engine::AudioSource>();
    if (!aSource) engine::LogWarning(engine::Str("EnemyAudio on \"", gameObject().path(), "\" has no audio source; the enemy is silent"));
}

void EnemyAudio::Start() { StartLoop(); }

void EnemyAudio::StartLoop() {
    engine::AudioSource* source = aSource.get();
    if (!source) return;
    if (const auto* clip = PickOne(TeschioLoop)) source->clip = *clip;
    source->pitch = engine::Random::Range(0.9f, 1.1f);
    // With a sphere of its own the loop is heard only while the player is inside it.
    if (GetComponent<engine::SphereCollider>() || !source->clip) return;
    source->SetTime(engine::Random::Range(0.0f, source->clip->length()));
    source->Play();
}

void EnemyAudio::OnTriggerEnter(engine::Collider& other) {
    engine::AudioSource* source = aSource.get();
    if (!source || !other.CompareTag("Player")) return;
    // A source paused by OnTriggerExit goes on from where it stopped; one that has not been
    // started yet begins here.
    if (source->isPaused()) source->UnPause();
    else if (!source->isPlaying()) source->Play();
}

void EnemyAudio::OnTriggerExit(engine::Collider& other) {
    if (engine::AudioSource* source = aSource.get())
        if (other.CompareTag("Player")) source->Pause();
}

void EnemyAudio::Death(float seconds) {
    if (death_) StopRoutine(death_);
    death_ = StartRoutine(DeathRoutine(seconds));
}

engine::Routine EnemyAudio::DeathRoutine(float seconds) {
    engine::AudioSource* source = aSource.get();
    if (!source) co_return;
    const float volume = source->volume;
    if (const auto* clip = PickOne(Danno)) source->clip = *clip;
    source->volume = 1;
    source->loop = false;
    source->Play();
    float t = 0;
    while (true) {
        // With 3.5 seconds, t = 1.75 gives f = 0.5, so pitch 0.7 and spatial blend 0.25. A length
        // of zero or less gives f = 1 at once, which avoids the division and ends the loop without
        // waiting a frame.
        const float f = seconds > 0 ? t / seconds : 1.0f;
        if (engine::AudioSource* s = aSource.get()) {
            s->pitch = engine::math::Lerp(1.0f, 0.4f, f);
            s->spatialBlend = engine::math::Lerp(0.5f, 0.0f, f);
        }
        if (f >= 1) break;
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    co_await engine::WaitForSeconds(kQuietAfterDeath);
    // The source may have gone during the wait, so the reference is read again after suspending.
    source = aSource.get();
    if (!source) co_return;
    source->volume = volume;
    source->spatialBlend = 1;
    source->loop = true;
    source->pitch = 1;
    source->Stop();
    StartLoop();
}

}  // namespace game
