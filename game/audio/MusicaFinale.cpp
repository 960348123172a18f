// MusicaFinale: the clip swap after one play-through.
#include "game/audio/MusicaFinale.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

// Waits out the source's clip in a routine begun by Start, then assigns menuMusic to the source.
void MusicaFinale::Describe(engine::TypeBuilder<MusicaFinale>& t) {
    ENGINE_FIELD(t, aSource);
    ENGINE_FIELD(t, menuMusic);
    ENGINE_FIELD(t, update);
}

void MusicaFinale::Start() {
    if (!aSource) {
        engine::LogWarning(engine::Str("MusicaFinale on \"", gameObject().path(), "\" has no aSource"));
        return;
    }
    StartRoutine(SwapAfterClip());
}

engine::Routine MusicaFinale::SwapAfterClip() {
    engine::AudioSource* s = aSource.get();
    // Without a clip the wait is 0 s. The source is fetched again afterwards, since it may have
    // gone in the meantime.
    co_await engine::WaitForSeconds(s && s->clip ? s->clip->length() : 0.0f);
    if (engine::AudioSource* source = aSource.get()) source->clip = menuMusic;
}

}  // namespace game
