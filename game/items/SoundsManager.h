// The level's item and death sounds, played on the audio source of its object.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace game {

class SoundsManager : public engine::Behaviour {
public:
    engine::AudioMixerGroup deathMixerGroup;     // the source is routed here for the death sound
    engine::AudioMixerSnapshot deathSnapshot;    // the mixer's state for death, reached over 6 s

    // One item-get clip, chosen at random, played once.
    void PlayEyeGet();
    // One item-lost clip, chosen at random, played once.
    void PlayEyeLost();
    // The death sound on the death group, and the mixer moved to the death snapshot.
    void PlayDeath();

    static void Describe(engine::TypeBuilder<SoundsManager>& t);
};

}  // namespace game
