// The level's item and death sounds, played on the audio source of its object.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace game {

class SoundsManager : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> eyeGetSound;   // one is chosen at random
    std::vector<std::shared_ptr<engine::AudioClip>> eyeLostSound;  // one is chosen at random
    std::shared_ptr<engine::AudioClip> deathSound;
    engine::AudioMixerGroup deathMixerGroup;     // the source is routed here for the death sound
    engine::AudioMixerSnapshot deathSnapshot;    // the mixer's state for death, reached over 6 s
    engine::Ref<engine::AudioSource> aSource;    // the object's own source, taken when created

    // One item-get clip, chosen uniformly at random, played once.
    void PlayEyeGet();
    // One item-lost clip, chosen uniformly at random, played once.
    void PlayEyeLost();
    // The death sound on the death group at pitch 1, and the mixer moved to the death snapshot.
    void PlayDeath();

    static void Describe(engine::TypeBuilder<SoundsManager>& t);

protected:
    void Awake() override;

private:
    void PlayOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

}  // namespace game
