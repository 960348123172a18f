// The base of the desert animals' voices: whenever the audio source on the object falls silent, a
// random clip of clips is put on it and played, in an endless chain.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class EndlessRandomClips : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;  // the source on its object, taken when created
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    void Update() override;

    template <class T>
    static void DescribeClips(engine::TypeBuilder<T>& t) {
        ENGINE_FIELD(t, clips);
    }
    // An audio source on the object and clips to draw from.
    static void CheckClips(const EndlessRandomClips& c, engine::SceneCheckReport& report);

protected:
    void Awake() override;

private:
    bool warned_ = false;
};

}  // namespace game
