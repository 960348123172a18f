// InterfaceSounds: the menus' clicks, for the buttons' event lists and the menu code: moving the
// selection, confirming, going back. Each plays once over the others on the object's own audio source
// (route it to the FX group so the effects volume sets it); they sound while the game is paused too.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace game {

class InterfaceSounds : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> move;
    std::shared_ptr<engine::AudioClip> confirm;
    std::shared_ptr<engine::AudioClip> back;

    void PlayMove() { Play(move); }
    void PlayConfirm() { Play(confirm); }
    void PlayBack() { Play(back); }

    static void Describe(engine::TypeBuilder<InterfaceSounds>& t);

protected:
    void Awake() override;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
