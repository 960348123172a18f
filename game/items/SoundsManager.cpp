// Item and death sounds.
#include "game/items/SoundsManager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace game {

namespace {
// Plays the item and death sounds through the one audio source that Awake takes from the same
// object. Without that source the clips are skipped, while the death snapshot is still requested.
constexpr float kDeathSnapshotSeconds = 6;
}

void SoundsManager::Describe(engine::TypeBuilder<SoundsManager>& t) {
    ENGINE_FIELD(t, eyeGetSound);
    ENGINE_FIELD(t, eyeLostSound);
    ENGINE_FIELD(t, deathSound);
    ENGINE_FIELD(t, deathMixerGroup);
    ENGINE_FIELD(t, deathSnapshot);
    ENGINE_METHOD(t, PlayEyeGet);
    ENGINE_METHOD(t, PlayEyeLost);
    ENGINE_METHOD(t, PlayDeath);
}

void SoundsManager::Awake() {
    aSource = GetComponent<engine::AudioSource>();
    if (!aSource) engine::LogWarning(engine::Str("SoundsManager on \"", gameObject().path(), "\" has no audio source; its sounds are skipped"));
}

void SoundsManager::PlayOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    engine::AudioSource* source = aSource.get();
    if (!source || clips.empty()) return;
    // The upper bound passed is the list's size, so the index relies on Range leaving it out: with
    // 3 clips it must be 0, 1 or 2.
    const auto& clip = clips[size_t(engine::Random::Range(0, int(clips.size())))];
    if (clip) source->PlayOneShot(clip);
}

void SoundsManager::PlayEyeGet() { PlayOneOf(eyeGetSound); }
void SoundsManager::PlayEyeLost() { PlayOneOf(eyeLostSound); }

void SoundsManager::PlayDeath() {
    if (engine::AudioSource* source = aSource.get()) {
        // Group and pitch are set before the clip starts, and nothing in this class puts them
        // back, so later item sounds use them too.
        source->outputAudioMixerGroup = deathMixerGroup;
        source->pitch = 1;
        if (deathSound) source->PlayOneShot(deathSound);
    }
    deathSnapshot.TransitionTo(kDeathSnapshotSeconds);
}

}  // namespace game
