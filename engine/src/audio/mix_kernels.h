// The inner loops of the mixer: one voice resampled into planar left and right sums.
#pragma once

#include <cstdint>

namespace engine::audio {

// Adds `count` frames of a source into left and right, resampled by linear interpolation. Frame j reads
// the source at position pos + j * step (in source frames from src); every frame at floor(that) + 1
// must be readable. Gains ramp linearly: frame j gets gl + j * dgl on the left and gr + j * dgr on the
// right. A mono source feeds both sides; a stereo one (interleaved) feeds left to left, right to right.
void MixMono(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
             float gr, float dgr);
void MixStereo(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
               float gr, float dgr);

}  // namespace engine::audio
