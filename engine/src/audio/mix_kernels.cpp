// The mixer's inner loops, eight frames at a time with AVX2 or four with SSE2, and the limiter.
//
// Design notes. The AVX2 and FMA versions are picked at run time (the build targets plain x86-64); the
// others serve processors without them and other targets. Where a group of eight frames steps at most
// one or two source frames a frame, its source frames lie within one or two 8-wide loads of the first
// frame's, and permutes pick each frame's "this frame" and "next frame" out of them; that first frame's
// place is kept in 32.32 fixed point, so the loads' address is ready at once. Faster groups (and the
// SSE2 loops) compute each frame's index as a float position from the call's start (calls cover at
// most a block, so the fraction keeps at least 10 bits) and load each frame's pair on its own: one
// 64-bit load (mono) or one 128-bit load (stereo). The sums are planar (one buffer per side), so a
// voice adds whole vectors without interleaving; the limiter interleaves once per block.
#include "mix_kernels.h"

#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine::audio {

namespace {

[[gnu::always_inline]] inline void MixMonoScalar(const float* src, float pos, float step, int j0, int count,
                                                 float* left, float* right, float gl, float dgl, float gr, float dgr) {
    for (int j = j0; j < count; ++j) {
        const float p = pos + float(j) * step;
        const int i = int(p);
        const float f = p - float(i);
        const float s = src[i] + (src[i + 1] - src[i]) * f;
        left[j] += s * (gl + float(j) * dgl);
        right[j] += s * (gr + float(j) * dgr);
    }
}

[[gnu::always_inline]] inline void MixStereoScalar(const float* src, float pos, float step, int j0, int count,
                                                   float* left, float* right, float gl, float dgl, float gr,
                                                   float dgr) {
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

namespace {

// Two neighbouring floats into the low half, wherever they lie.
[[gnu::always_inline]] inline __m128 LoadPair(const float* p) {
    double d;
    std::memcpy(&d, p, sizeof d);
    return _mm_castpd_ps(_mm_set_sd(d));
}

void MixMonoSse2(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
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
        __m128 x0 = LoadPair(src + i0);
        x0 = _mm_loadh_pi(x0, reinterpret_cast<const __m64*>(src + i1));
        __m128 x1 = LoadPair(src + i2);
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

void MixStereoSse2(const float* src, float pos, float step, int count, float* left, float* right, float gl, float dgl,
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

}  // namespace
#endif

#if defined(__x86_64__)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

namespace {

// The AVX2 loops, each built with and without the gain ramp (most voices hold their gains); they
// return the frames done, a multiple of eight.
struct Gains {
    __m256 left, right, stepLeft, stepRight;  // this group's gains, and their change per group
};

#define GW_AVX2 __attribute__((target("avx2,fma"), always_inline)) inline

template <bool Ramp, bool Both>
GW_AVX2 void Add(float* left, float* right, __m256 s, Gains& g) {
    _mm256_storeu_ps(left, _mm256_fmadd_ps(s, g.left, _mm256_loadu_ps(left)));
    if constexpr (Both) _mm256_storeu_ps(right, _mm256_fmadd_ps(s, g.right, _mm256_loadu_ps(right)));
    if constexpr (Ramp) {
        g.left = _mm256_add_ps(g.left, g.stepLeft);
        if constexpr (Both) g.right = _mm256_add_ps(g.right, g.stepRight);
    }
}

// Eight frames at up to one source frame each lie within eight source frames of the first one's: one
// load holds "this frame" for all of them, one more (a frame on) "next frame", and a permute picks
// each frame's out of them. The first frame's place is kept in 32.32 fixed point, so the loads'
// address is ready at once.
template <bool Ramp, bool Both>
GW_AVX2 int MonoNear(const float* src, float pos, float step, int count, float* left, float* right, Gains& g) {
    const __m256 laneStep = _mm256_mul_ps(_mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_ps(step));
    uint64_t at = uint64_t(double(pos) * 4294967296.0);
    const uint64_t advance = uint64_t(double(step) * 8.0 * 4294967296.0);
    int j = 0;
    for (; j + 8 <= count; j += 8, at += advance) {
        const float* w = src + (at >> 32);
        const __m256 p = _mm256_add_ps(laneStep, _mm256_set1_ps(float(uint32_t(at)) * (1.0f / 4294967296.0f)));
        const __m256i r = _mm256_cvttps_epi32(p);
        const __m256 f = _mm256_sub_ps(p, _mm256_cvtepi32_ps(r));
        const __m256 a = _mm256_permutevar8x32_ps(_mm256_loadu_ps(w), r);
        const __m256 b = _mm256_permutevar8x32_ps(_mm256_loadu_ps(w + 1), r);
        Add<Ramp, Both>(left + j, right + j, _mm256_fmadd_ps(_mm256_sub_ps(b, a), f, a), g);
    }
    return j;
}

// Up to two source frames each: sixteen source frames in two loads, and a blend of two permutes;
// "next frame" the same from two loads a frame on.
template <bool Ramp, bool Both>
GW_AVX2 int MonoFar(const float* src, float pos, float step, int count, float* left, float* right, Gains& g) {
    const __m256 laneStep = _mm256_mul_ps(_mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_ps(step));
    const __m256i seven = _mm256_set1_epi32(7);
    uint64_t at = uint64_t(double(pos) * 4294967296.0);
    const uint64_t advance = uint64_t(double(step) * 8.0 * 4294967296.0);
    int j = 0;
    for (; j + 8 <= count; j += 8, at += advance) {
        const float* w = src + (at >> 32);
        const __m256 p = _mm256_add_ps(laneStep, _mm256_set1_ps(float(uint32_t(at)) * (1.0f / 4294967296.0f)));
        const __m256i r = _mm256_cvttps_epi32(p);
        const __m256 f = _mm256_sub_ps(p, _mm256_cvtepi32_ps(r));
        const __m256 high = _mm256_castsi256_ps(_mm256_cmpgt_epi32(r, seven));
        const __m256 a = _mm256_blendv_ps(_mm256_permutevar8x32_ps(_mm256_loadu_ps(w), r),
                                          _mm256_permutevar8x32_ps(_mm256_loadu_ps(w + 8), r), high);
        const __m256 b = _mm256_blendv_ps(_mm256_permutevar8x32_ps(_mm256_loadu_ps(w + 1), r),
                                          _mm256_permutevar8x32_ps(_mm256_loadu_ps(w + 9), r), high);
        Add<Ramp, Both>(left + j, right + j, _mm256_fmadd_ps(_mm256_sub_ps(b, a), f, a), g);
    }
    return j;
}

// Any step: each frame's pair (frame i, frame i + 1) with a 64-bit load of its own.
template <bool Ramp, bool Both>
GW_AVX2 int MonoWide(const float* src, float pos, float step, int count, float* left, float* right, Gains& g) {
    const __m256 stepv = _mm256_set1_ps(step), posv = _mm256_set1_ps(pos), eight = _mm256_set1_ps(8);
    __m256 jv = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    alignas(32) int32_t idx[8];
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m256 p = _mm256_fmadd_ps(jv, stepv, posv);
        const __m256i iv = _mm256_cvttps_epi32(p);
        const __m256 f = _mm256_sub_ps(p, _mm256_cvtepi32_ps(iv));
        _mm256_store_si256(reinterpret_cast<__m256i*>(idx), iv);
        __m128 x0 = LoadPair(src + idx[0]);
        __m128 x1 = LoadPair(src + idx[2]);
        __m128 x2 = LoadPair(src + idx[4]);
        __m128 x3 = LoadPair(src + idx[6]);
        x0 = _mm_loadh_pi(x0, reinterpret_cast<const __m64*>(src + idx[1]));
        x1 = _mm_loadh_pi(x1, reinterpret_cast<const __m64*>(src + idx[3]));
        x2 = _mm_loadh_pi(x2, reinterpret_cast<const __m64*>(src + idx[5]));
        x3 = _mm_loadh_pi(x3, reinterpret_cast<const __m64*>(src + idx[7]));
        const __m256 x02 = _mm256_insertf128_ps(_mm256_castps128_ps256(x0), x2, 1);
        const __m256 x13 = _mm256_insertf128_ps(_mm256_castps128_ps256(x1), x3, 1);
        const __m256 a = _mm256_shuffle_ps(x02, x13, _MM_SHUFFLE(2, 0, 2, 0));
        const __m256 b = _mm256_shuffle_ps(x02, x13, _MM_SHUFFLE(3, 1, 3, 1));
        Add<Ramp, Both>(left + j, right + j, _mm256_fmadd_ps(_mm256_sub_ps(b, a), f, a), g);
        jv = _mm256_add_ps(jv, eight);
    }
    return j;
}

// Frames idx[k] and idx[k + 4] of a stereo source, each with the frame after it.
GW_AVX2 __m256 FramePairs(const float* src, const int32_t* idx, int k) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(src + 2 * idx[k])),
                                _mm_loadu_ps(src + 2 * idx[k + 4]), 1);
}

// Stereo: each 128-bit load holds a frame's left and right and the next frame's; frames k and k + 4
// share a register.
template <bool Ramp>
GW_AVX2 int StereoAny(const float* src, float pos, float step, int count, float* left, float* right, Gains& g) {
    const __m256 stepv = _mm256_set1_ps(step), posv = _mm256_set1_ps(pos), eight = _mm256_set1_ps(8);
    __m256 jv = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    alignas(32) int32_t idx[8];
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m256 p = _mm256_fmadd_ps(jv, stepv, posv);
        const __m256i iv = _mm256_cvttps_epi32(p);
        const __m256 f = _mm256_sub_ps(p, _mm256_cvtepi32_ps(iv));
        _mm256_store_si256(reinterpret_cast<__m256i*>(idx), iv);
        const __m256 v04 = FramePairs(src, idx, 0), v15 = FramePairs(src, idx, 1);
        const __m256 v26 = FramePairs(src, idx, 2), v37 = FramePairs(src, idx, 3);
        const __m256 t0 = _mm256_unpacklo_ps(v04, v15), t1 = _mm256_unpackhi_ps(v04, v15);
        const __m256 t2 = _mm256_unpacklo_ps(v26, v37), t3 = _mm256_unpackhi_ps(v26, v37);
        const __m256 aL = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0)),
                     aR = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
        const __m256 bL = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0)),
                     bR = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
        const __m256 sL = _mm256_fmadd_ps(_mm256_sub_ps(bL, aL), f, aL);
        const __m256 sR = _mm256_fmadd_ps(_mm256_sub_ps(bR, aR), f, aR);
        _mm256_storeu_ps(left + j, _mm256_fmadd_ps(sL, g.left, _mm256_loadu_ps(left + j)));
        _mm256_storeu_ps(right + j, _mm256_fmadd_ps(sR, g.right, _mm256_loadu_ps(right + j)));
        if constexpr (Ramp) {
            g.left = _mm256_add_ps(g.left, g.stepLeft);
            g.right = _mm256_add_ps(g.right, g.stepRight);
        }
        jv = _mm256_add_ps(jv, eight);
    }
    return j;
}

// Stereo at up to one source frame per frame: as MonoNear, with each side picked out of the interleaved
// frames first (the in-lane shuffle leaves them in the order 0 1 4 5 2 3 6 7, which the indices follow).
template <bool Ramp>
GW_AVX2 int StereoNear(const float* src, float pos, float step, int count, float* left, float* right, Gains& g) {
    const __m256 laneStep = _mm256_mul_ps(_mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_ps(step));
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    uint64_t at = uint64_t(double(pos) * 4294967296.0);
    const uint64_t advance = uint64_t(double(step) * 8.0 * 4294967296.0);
    int j = 0;
    for (; j + 8 <= count; j += 8, at += advance) {
        const float* w = src + 2 * (at >> 32);
        const __m256 p = _mm256_add_ps(laneStep, _mm256_set1_ps(float(uint32_t(at)) * (1.0f / 4294967296.0f)));
        const __m256i r = _mm256_cvttps_epi32(p);
        const __m256 f = _mm256_sub_ps(p, _mm256_cvtepi32_ps(r));
        const __m256i k = _mm256_permutevar8x32_epi32(order, r);
        const __m256 w0 = _mm256_loadu_ps(w), w1 = _mm256_loadu_ps(w + 8);
        const __m256 n0 = _mm256_loadu_ps(w + 2), n1 = _mm256_loadu_ps(w + 10);
        const __m256 aL = _mm256_permutevar8x32_ps(_mm256_shuffle_ps(w0, w1, _MM_SHUFFLE(2, 0, 2, 0)), k);
        const __m256 aR = _mm256_permutevar8x32_ps(_mm256_shuffle_ps(w0, w1, _MM_SHUFFLE(3, 1, 3, 1)), k);
        const __m256 bL = _mm256_permutevar8x32_ps(_mm256_shuffle_ps(n0, n1, _MM_SHUFFLE(2, 0, 2, 0)), k);
        const __m256 bR = _mm256_permutevar8x32_ps(_mm256_shuffle_ps(n0, n1, _MM_SHUFFLE(3, 1, 3, 1)), k);
        const __m256 sL = _mm256_fmadd_ps(_mm256_sub_ps(bL, aL), f, aL);
        const __m256 sR = _mm256_fmadd_ps(_mm256_sub_ps(bR, aR), f, aR);
        _mm256_storeu_ps(left + j, _mm256_fmadd_ps(sL, g.left, _mm256_loadu_ps(left + j)));
        _mm256_storeu_ps(right + j, _mm256_fmadd_ps(sR, g.right, _mm256_loadu_ps(right + j)));
        if constexpr (Ramp) {
            g.left = _mm256_add_ps(g.left, g.stepLeft);
            g.right = _mm256_add_ps(g.right, g.stepRight);
        }
    }
    return j;
}

// One of the twelve mono loops: by step, ramp, and one side or both.
template <bool Ramp, bool Both>
GW_AVX2 int MonoRun(const float* src, float pos, float step, int count, float* left, float* right, Gains& g) {
    if (step <= 1.0f) return MonoNear<Ramp, Both>(src, pos, step, count, left, right, g);
    if (step <= 2.0f) return MonoFar<Ramp, Both>(src, pos, step, count, left, right, g);
    return MonoWide<Ramp, Both>(src, pos, step, count, left, right, g);
}

GW_AVX2 Gains StartGains(float gl, float dgl, float gr, float dgr) {
    const __m256 lane = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    return {_mm256_fmadd_ps(lane, _mm256_set1_ps(dgl), _mm256_set1_ps(gl)),
            _mm256_fmadd_ps(lane, _mm256_set1_ps(dgr), _mm256_set1_ps(gr)), _mm256_set1_ps(8 * dgl),
            _mm256_set1_ps(8 * dgr)};
}

#undef GW_AVX2

}  // namespace

__attribute__((target("avx2,fma"))) void Avx2Kernels::Mono(const float* src, float pos, float step, int count,
                                                           float* left, float* right, float gl, float dgl, float gr,
                                                           float dgr) {
    Gains g = StartGains(gl, dgl, gr, dgr);
    const bool ramp = dgl != 0 || dgr != 0;
    const int j = ramp ? (right ? MonoRun<true, true>(src, pos, step, count, left, right, g)
                                : MonoRun<true, false>(src, pos, step, count, left, right, g))
                       : (right ? MonoRun<false, true>(src, pos, step, count, left, right, g)
                                : MonoRun<false, false>(src, pos, step, count, left, right, g));
    if (j < count) {
        if (right)
            MixMonoScalar(src, pos, step, j, count, left, right, gl, dgl, gr, dgr);
        else
            MixMonoScalar(src, pos, step, j, count, left, left, gl * 0.5f, dgl * 0.5f, gl * 0.5f, dgl * 0.5f);
    }
}

__attribute__((target("avx2,fma"))) void Avx2Kernels::Stereo(const float* src, float pos, float step, int count,
                                                             float* left, float* right, float gl, float dgl, float gr,
                                                             float dgr) {
    Gains g = StartGains(gl, dgl, gr, dgr);
    const bool ramp = dgl != 0 || dgr != 0;
    int j;
    if (step <= 1.0f)
        j = ramp ? StereoNear<true>(src, pos, step, count, left, right, g)
                 : StereoNear<false>(src, pos, step, count, left, right, g);
    else
        j = ramp ? StereoAny<true>(src, pos, step, count, left, right, g)
                 : StereoAny<false>(src, pos, step, count, left, right, g);
    if (j < count) MixStereoScalar(src, pos, step, j, count, left, right, gl, dgl, gr, dgr);
}
#endif

void PortableKernels::Mono(const float* src, float pos, float step, int count, float* left, float* right, float gl,
                           float dgl, float gr, float dgr) {
#if defined(__SSE2__)
    MixMonoSse2(src, pos, step, count, left, right, gl, dgl, gr, dgr);
#else
    MixMonoScalar(src, pos, step, 0, count, left, right, gl, dgl, gr, dgr);
#endif
}

void PortableKernels::Stereo(const float* src, float pos, float step, int count, float* left, float* right, float gl,
                             float dgl, float gr, float dgr) {
#if defined(__SSE2__)
    MixStereoSse2(src, pos, step, count, left, right, gl, dgl, gr, dgr);
#else
    MixStereoScalar(src, pos, step, 0, count, left, right, gl, dgl, gr, dgr);
#endif
}

}  // namespace engine::audio

namespace engine {

void AudioLimiter::Configure(int sampleRate, float ceiling, float releaseSeconds) {
    ceiling_ = ceiling;
    release_ = std::exp(-1.0f / (std::max(releaseSeconds, 1e-3f) * float(std::max(sampleRate, 1))));
    env_ = 1.0f;
}

void AudioLimiter::Process(const float* left, const float* right, int frames, float* out) {
    float peak = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 peaks = _mm_setzero_ps();
    for (; i + 4 <= frames; i += 4)
        peaks = _mm_max_ps(peaks, _mm_max_ps(_mm_and_ps(_mm_loadu_ps(left + i), magnitude),
                                             _mm_and_ps(_mm_loadu_ps(right + i), magnitude)));
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, peaks);
    peak = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
#endif
    for (; i < frames; ++i) peak = std::max(peak, std::max(std::fabs(left[i]), std::fabs(right[i])));
    if (peak <= ceiling_ && env_ >= 1.0f) {
        for (i = 0; i < frames; ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        return;
    }
    float env = env_;
    for (i = 0; i < frames; ++i) {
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
