// InterfaceSounds: one-shots on the menu's source.
#include "game/audio/InterfaceSounds.h"

#include "engine/scene/game_object.h"

namespace game {

// Plays menu sounds through one private Play, to which each public method passes its own clip.
void InterfaceSounds::Describe(engine::TypeBuilder<InterfaceSounds>& t) {
    ENGINE_FIELD(t, move);
    ENGINE_FIELD(t, confirm);
    ENGINE_FIELD(t, back);
    ENGINE_METHOD(t, PlayMove);
    ENGINE_METHOD(t, PlayConfirm);
    ENGINE_METHOD(t, PlayBack);
}

void InterfaceSounds::Awake() { source_ = GetComponent<engine::AudioSource>(); }

void InterfaceSounds::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // A missing source or an unset clip makes the call silent. PlayOneShot leaves the source's own
    // clip in place.
    if (engine::AudioSource* s = source_.get(); s && clip) s->PlayOneShot(clip);
}

}  // namespace game
