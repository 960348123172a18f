// The endless chain of random clips.
#include "game/characters/EndlessRandomClips.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace game {

// Keeps one audio source playing for as long as its object lives. Awake finds the source, and
// Update polls it each frame, drawing a new clip once the last has ended. A missing source or an
// empty list is logged once per component, since warned_ is never cleared, and the check is still
// repeated each frame.
void EndlessRandomClips::CheckClips(const EndlessRandomClips& c, engine::SceneCheckReport& report) {
    if (!c.GetComponent<engine::AudioSource>()) report.Problem("source", "a required reference is missing (no audio source on its object)");
    if (c.clips.empty()) report.Problem("clips", "no clips to play");
}

void EndlessRandomClips::Awake() { source = GetComponent<engine::AudioSource>(); }

void EndlessRandomClips::Update() {
    engine::AudioSource* s = source.get();
    if (!s || clips.empty()) {
        if (!warned_) engine::LogWarning(engine::Str(type().name, " \"", gameObject().path(), "\" has ", s ? "no clips" : "no audio source", "; it stays silent"));
        warned_ = true;
        return;
    }
    if (s->isPlaying()) return;
    // Range leaves out its upper bound, so three clips give index 0, 1 or 2. The same clip may be
    // drawn twice running.
    s->clip = clips[size_t(engine::Random::Range(0, int(clips.size())))];
    s->Play();
}

}  // namespace game
