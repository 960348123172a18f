// Shared pieces of the music generators: turning a finished arrangement into a clip, and small
// recurring figures (sprinkled creature calls, a bass line, a soft shaker).
#pragma once

#include "soundgen/audio_file.h"
#include "soundgen/nature.h"
#include "soundgen/sequencer.h"

namespace soundgen::music {

// Every piece is mixed to the same heard level, under the effects, with peaks at -3 dBFS or less.
constexpr double kMusicLoudness = -19.5;
constexpr float kMusicPeak = 0.7f;

inline Clip ToClip(Stereo audio, double rate) {
    Clip clip;
    clip.rate = rate;
    clip.audio = std::move(audio);
    return clip;
}

// Places `count` calls made by `make` at random times of the piece, far to the sides and wet.
template <class Make>
void Sprinkle(Arrangement& a, int count, float gain, float reverb, Rng& rng, Make make) {
    for (int k = 0; k < count; ++k) {
        Mono call = make(rng);
        std::size_t at = static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames()));
        float side = rng.Chance(0.5) ? 1.0f : -1.0f;
        a.Add(call, at, gain * rng.Range(0.5, 1.0), side * rng.Range(0.4, 0.9), reverb);
    }
}

}  // namespace soundgen::music
