// MusicaFinale: lets its source play its clip once through, then hands the source the menu music clip
// (without starting it).
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace game {

class MusicaFinale : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> aSource;
    std::shared_ptr<engine::AudioClip> menuMusic;
    bool update = true;  // a diagnostic switch; the music does not read it

    static void Describe(engine::TypeBuilder<MusicaFinale>& t);

protected:
    void Start() override;

private:
    engine::Routine SwapAfterClip();
};

}  // namespace game
