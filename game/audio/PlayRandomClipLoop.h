// Random clip emitters that keep their source busy: whenever the source is not playing, a clip chosen
// at random from clips is played on it.
//   PlayRandomClipLoop  also switches the source's looping and play-when-loaded off when created
//   Uccello             leaves those settings as the scene set them
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "game/audio/SoundRandom.h"

namespace game {

class PlayRandomClipLoop : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    engine::Ref<engine::AudioSource> source;  // its own, taken when created

    static void Describe(engine::TypeBuilder<PlayRandomClipLoop>& t);

protected:
    void Awake() override;
    void Update() override;
    virtual bool TakesOverSettings() const { return true; }

private:
    SoundRandom random_;
};

class Uccello : public PlayRandomClipLoop {
public:
    static void Describe(engine::TypeBuilder<Uccello>&) {}

protected:
    bool TakesOverSettings() const override { return false; }
};

}  // namespace game
