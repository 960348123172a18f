// The eased fade of one value of an audio source (its volume or its spatial blend), shared by the
// enter / exit zones.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/routine/routine.h"

namespace game {

// From the value the source has now to `to` over `seconds` of game time, eased by u²(3 − 2u): the value
// is written every frame (first at once, with u = 0) and lands on `to` exactly once the time is up.
// Ends early, writing nothing more, when the source goes.
engine::Routine FadeSourceValue(engine::Ref<engine::AudioSource> source, float engine::AudioSource::*value, float to,
                                float seconds);

}  // namespace game
