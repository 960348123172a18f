// The random clip emitters.
#include "game/audio/PlayRandomClipLoop.h"

#include "engine/scene/game_object.h"

namespace game {

// Polls its source each frame and starts a random clip once nothing is playing. Awake fetches the
// source that Update relies on.
void PlayRandomClipLoop::Describe(engine::TypeBuilder<PlayRandomClipLoop>& t) {
    ENGINE_FIELD(t, clips);
    ENGINE_FIELD(t, source);
}

void PlayRandomClipLoop::Awake() {
    source = GetComponent<engine::AudioSource>();
    if (source && TakesOverSettings()) {
        // A looping source would not stop by itself, so Update would not get to pick another clip.
        source->loop = false;
        source->playOnAwake = false;
    }
}

void PlayRandomClipLoop::Update() {
    engine::AudioSource* s = source.get();
    if (!s || s->isPlaying()) return;
    const auto* clip = random_.Pick(clips);
    if (!clip) return;
    s->clip = *clip;
    s->Play();
}

}  // namespace game
