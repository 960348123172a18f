// Listening through figures: level, spectrum and loop-seam measures of a rendered sound.
#pragma once

#include "soundgen/dsp.h"

namespace soundgen {

struct Figures {
    double seconds = 0;
    double peakDb = -240, rmsDb = -240;  // dB relative to full scale, over all channels
    double centroidHz = 0;               // spectral centroid of the average power spectrum
    double bands[4] = {0, 0, 0, 0};      // power share below 250 Hz, 250-2k, 2k-6k, above 6 kHz
    double seamJump = 0;                 // largest |first - last| sample over the channels
    double seamRatio = 0;                // the seam's curvature over the typical curvature nearby
    double stereoCorrelation = 1;        // 1 mono-like .. 0 wide
    double loudness = -240;              // K-weighted level (dB, ungated), as loud as a listener hears it
};

// The K-weighted mean level of a sound in dB: a high-pass under 40 Hz and a +4 dB shelf above
// 1.5 kHz before the mean square, so that a deep hum and a bright tune of equal RMS read as differently
// loud as they sound (ungated, so for whole clips rather than programmes).
double Loudness(const Stereo& s, double rate);

// The seam of a loop: how the jump from the last frame to the first compares with the signal's own
// motion around it. The second difference across the seam (last two frames to the first, and last to
// the first two) is divided by the RMS of the second differences over 2,048 frames on either side,
// read circularly. A continuous loop gives about 1; a click gives tens or hundreds.
double SeamRatio(const Mono& s);

// True when the seam cannot be told from the rest of the signal: a ratio under 6, a curvature below
// -80 dBFS (inaudible whatever its neighbours), or one no sharper than the frames just around it
// (a note that happens to begin at the seam).
bool SeamIsClean(const Mono& s);

// How much a decoded loop's step from its end to its start differs from the rendered one, read
// through the mean error over 32 frames on each side: a lossy codec's fine-grained noise lies all
// along the waveform, what would click is a jump in the error's slow part. Equal lengths expected.
double CodecSeamStep(const Mono& rendered, const Mono& decoded);

Figures Measure(const Stereo& s, double rate, bool loop);
Figures Measure(const Mono& s, double rate, bool loop);

}  // namespace soundgen
