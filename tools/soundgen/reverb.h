// Space: a stereo reverberator and a ping-pong echo, applied to whole buffers.
#pragma once

#include "soundgen/dsp.h"

namespace soundgen {

struct ReverbSettings {
    double decaySeconds = 2.0;  // time to fall by 60 dB
    double damping = 0.4;       // 0 bright .. 1 dark tail
    double preDelay = 0.015;    // seconds before the first reflections
    double width = 1.0;         // 0 mono .. 1 full stereo tail
    double lowCut = 180.0;      // the tail keeps nothing below this (Hz), to stay clear
};

// Adds the reverberation of `in` (summed to mono at its input) to `out`, scaled by `wet`. `out` may
// be `in`. Parallel damped combs feed series all-passes, with offset delays on the right channel.
// Buffers should hold room for the tail (about decaySeconds past the last sound).
void AddReverb(const Stereo& in, Stereo& out, const ReverbSettings& settings, float wet, double rate);

// Adds a ping-pong echo of `in` to `out`: `delaySeconds` between repeats, each `feedback` times the
// last and a little darker.
void AddEcho(const Stereo& in, Stereo& out, double delaySeconds, float feedback, float wet, double rate);

}  // namespace soundgen
