// The inner loops of the mixer: one voice resampled into planar left and right sums.
#pragma once

#include <cstdint>

namespace engine::audio {

// Adds `count` frames of a source into left and right, resampled by linear interpolation. Frame j reads
// the source at position pos + j * step (in source frames from src); every frame at floor(that) + 1
// must be readable, and the memory up to 16 frames past the first frame's. Gains ramp linearly: frame
// j gets gl + j * dgl on the left and gr + j * dgr on the right. Mono feeds both sides; stereo
// (interleaved) feeds left to left and right to right. With kCentre, a mono source may also be given
// right == nullptr: it then goes into left alone, at gl.
struct PortableKernels {  // SSE2 where the target has it, else plain code
    static constexpr bool kCentre = false;
    static void Mono(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
                     float gr, float dgr);
    static void Stereo(const float* src, float pos, float step, int count, float* left, float* right, float gl,
                       float dgl, float gr, float dgr);
};

#if defined(__x86_64__)
// True when the processor runs AVX2 and FMA.
bool HasAvx2();
// To be called from code built for AVX2 as well (see VoiceBlock), never from plain code in a loop.
struct Avx2Kernels {
    static constexpr bool kCentre = true;
    __attribute__((target("avx2,fma"))) static void Mono(const float* src, float pos, float step, int count,
                                                         float* left, float* right, float gl, float dgl, float gr,
                                                         float dgr);
    __attribute__((target("avx2,fma"))) static void Stereo(const float* src, float pos, float step, int count,
                                                           float* left, float* right, float gl, float dgl, float gr,
                                                           float dgr);
};
#endif

}  // namespace engine::audio
