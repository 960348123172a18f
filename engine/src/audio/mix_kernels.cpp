// The mixer's inner loops, four frames at a time with SSE2 where the target has it, and the limiter.
//
// Design notes. Positions inside one call are floats relative to src (the caller re-bases them for
// every call, and calls cover at most a few hundred frames, so the fraction keeps ~13 bits). Each
// group of four output frames computes its four positions, truncates them to indices, loads the pair
// (frame i, frame i + 1) for each with one 64-bit load (mono) or one 128-bit load (stereo), and
// rearranges the pairs into "this frame" and "next frame" vectors for the interpolation. The sums are
// planar (one buffer per side), so a voice adds whole vectors without interleaving; the limiter
// interleaves once per block.
#include "mix_kernels.h"

#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::audio {

namespace {

void MixMonoScalar(const float* src, float pos, float step, int j0, int count, float* left, float* right, float gl,
                   float dgl, float gr, float dgr) {
    for (int j = j0; j < count; ++j) {
        const float p = pos + float(j) * step;
        const int i = int(p);
        const float f = p - float(i);
        const float s = src[i] + (src[i + 1] - src[i]) * f;
        left[j] += s * (gl + float(j) * dgl);
        right[j] += s * (gr + float(j) * dgr);
    }
}

void MixStereoScalar(const float* src, float pos, float step, int j0, int count, float* left, float* right, float gl,
                     float dgl, float gr, float dgr) {
    for (int j = j0; j < count; ++j) {
        const float p = pos + float(j) * step;
        const int i = int(p);
        const float f = p - float(i);
        const float* a = src + 2 * i;
        left[j] += (a[0] + (a[2] - a[0]) * f) * (gl + float(j) * dgl);
        right[j] += (a[1] + (a[3] - a[1]) * f) * (gr + float(j) * dgr);
    }
}

}  // namespace

#if defined(__SSE2__)

void MixMono(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
             float gr, float dgr) {
    const __m128 lane = _mm_setr_ps(0, 1, 2, 3);
    const __m128 four = _mm_set1_ps(4);
    const __m128 stepv = _mm_set1_ps(step), posv = _mm_set1_ps(pos);
    __m128 jv = lane;
    __m128 glv = _mm_add_ps(_mm_set1_ps(gl), _mm_mul_ps(lane, _mm_set1_ps(dgl)));
    __m128 grv = _mm_add_ps(_mm_set1_ps(gr), _mm_mul_ps(lane, _mm_set1_ps(dgr)));
    const __m128 dgl4 = _mm_set1_ps(4 * dgl), dgr4 = _mm_set1_ps(4 * dgr);
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m128 p = _mm_add_ps(posv, _mm_mul_ps(jv, stepv));
        const __m128i iv = _mm_cvttps_epi32(p);
        const __m128 f = _mm_sub_ps(p, _mm_cvtepi32_ps(iv));
        const int i0 = _mm_cvtsi128_si32(iv);
        const int i1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(iv, 0x55));
        const int i2 = _mm_cvtsi128_si32(_mm_shuffle_epi32(iv, 0xAA));
        const int i3 = _mm_cvtsi128_si32(_mm_shuffle_epi32(iv, 0xFF));
        __m128 x0 = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(src + i0)));
        x0 = _mm_loadh_pi(x0, reinterpret_cast<const __m64*>(src + i1));
        __m128 x1 = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(src + i2)));
        x1 = _mm_loadh_pi(x1, reinterpret_cast<const __m64*>(src + i3));
        const __m128 a = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 s = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), f));
        _mm_storeu_ps(left + j, _mm_add_ps(_mm_loadu_ps(left + j), _mm_mul_ps(s, glv)));
        _mm_storeu_ps(right + j, _mm_add_ps(_mm_loadu_ps(right + j), _mm_mul_ps(s, grv)));
        jv = _mm_add_ps(jv, four);
        glv = _mm_add_ps(glv, dgl4);
        grv = _mm_add_ps(grv, dgr4);
    }
    MixMonoScalar(src, pos, step, j, count, left, right, gl, dgl, gr, dgr);
}

void MixStereo(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
               float gr, float dgr) {
    const __m128 lane = _mm_setr_ps(0, 1, 2, 3);
    const __m128 four = _mm_set1_ps(4);
    const __m128 stepv = _mm_set1_ps(step), posv = _mm_set1_ps(pos);
    __m128 jv = lane;
    __m128 glv = _mm_add_ps(_mm_set1_ps(gl), _mm_mul_ps(lane, _mm_set1_ps(dgl)));
    __m128 grv = _mm_add_ps(_mm_set1_ps(gr), _mm_mul_ps(lane, _mm_set1_ps(dgr)));
    const __m128 dgl4 = _mm_set1_ps(4 * dgl), dgr4 = _mm_set1_ps(4 * dgr);
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m128 p = _mm_add_ps(posv, _mm_mul_ps(jv, stepv));
        const __m128i iv = _mm_cvttps_epi32(p);
        const __m128 f = _mm_sub_ps(p, _mm_cvtepi32_ps(iv));
        const int i0 = _mm_cvtsi128_si32(iv);
        const int i1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(iv, 0x55));
        const int i2 = _mm_cvtsi128_si32(_mm_shuffle_epi32(iv, 0xAA));
        const int i3 = _mm_cvtsi128_si32(_mm_shuffle_epi32(iv, 0xFF));
        // Each load: this frame's left and right, then the next frame's.
        const __m128 v0 = _mm_loadu_ps(src + 2 * i0), v1 = _mm_loadu_ps(src + 2 * i1);
        const __m128 v2 = _mm_loadu_ps(src + 2 * i2), v3 = _mm_loadu_ps(src + 2 * i3);
        const __m128 t0 = _mm_unpacklo_ps(v0, v1), t1 = _mm_unpackhi_ps(v0, v1);
        const __m128 t2 = _mm_unpacklo_ps(v2, v3), t3 = _mm_unpackhi_ps(v2, v3);
        const __m128 aL = _mm_movelh_ps(t0, t2), aR = _mm_movehl_ps(t2, t0);
        const __m128 bL = _mm_movelh_ps(t1, t3), bR = _mm_movehl_ps(t3, t1);
        const __m128 sL = _mm_add_ps(aL, _mm_mul_ps(_mm_sub_ps(bL, aL), f));
        const __m128 sR = _mm_add_ps(aR, _mm_mul_ps(_mm_sub_ps(bR, aR), f));
        _mm_storeu_ps(left + j, _mm_add_ps(_mm_loadu_ps(left + j), _mm_mul_ps(sL, glv)));
        _mm_storeu_ps(right + j, _mm_add_ps(_mm_loadu_ps(right + j), _mm_mul_ps(sR, grv)));
        jv = _mm_add_ps(jv, four);
        glv = _mm_add_ps(glv, dgl4);
        grv = _mm_add_ps(grv, dgr4);
    }
    MixStereoScalar(src, pos, step, j, count, left, right, gl, dgl, gr, dgr);
}

#else

void MixMono(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
             float gr, float dgr) {
    MixMonoScalar(src, pos, step, 0, count, left, right, gl, dgl, gr, dgr);
}

void MixStereo(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
               float gr, float dgr) {
    MixStereoScalar(src, pos, step, 0, count, left, right, gl, dgl, gr, dgr);
}

#endif

}  // namespace engine::audio

namespace engine {

void AudioLimiter::Configure(int sampleRate, float ceiling, float releaseSeconds) {
    ceiling_ = ceiling;
    release_ = std::exp(-1.0f / (std::max(releaseSeconds, 1e-3f) * float(std::max(sampleRate, 1))));
    env_ = 1.0f;
}

void AudioLimiter::Process(const float* left, const float* right, int frames, float* out) {
    float peak = 0;
    for (int i = 0; i < frames; ++i) peak = std::max(peak, std::max(std::fabs(left[i]), std::fabs(right[i])));
    if (peak <= ceiling_ && env_ >= 1.0f) {
        for (int i = 0; i < frames; ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        return;
    }
    float env = env_;
    for (int i = 0; i < frames; ++i) {
        const float p = std::max(std::fabs(left[i]), std::fabs(right[i]));
        env = 1.0f - (1.0f - env) * release_;
        if (p * env > ceiling_) env = ceiling_ / p;
        out[2 * i] = left[i] * env;
        out[2 * i + 1] = right[i] * env;
    }
    if (env > 0.9999f) env = 1.0f;
    env_ = env;
}

}  // namespace engine
