// The mixer's inner loops against a plain reference: every instruction-set version, step range, gain
// ramp and channel layout gives the same resampled sums.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/src/audio/mix_kernels.h"

using namespace engine::audio;

namespace {

using KernelFn = void (*)(const float*, float, float, int, float*, float*, float, float, float, float);

struct KernelCase {
    const char* name;
    float step;
    float pos;      // where frame 0 reads, from src
    int count;      // frames, not always a multiple of the vector width
    bool ramp;
    int channels;   // 1, 2, or 0 for mono into one side only
};

// The source frame at index i, side c; and the reference mix in double precision.
float Source(int i, int c) { return float(std::sin(0.37 * i + c) * 0.5 + 0.1 * c); }

void Reference(const KernelCase& k, float gl, float dgl, float gr, float dgr, std::vector<double>& l,
               std::vector<double>& r) {
    for (int j = 0; j < k.count; ++j) {
        const double p = double(k.pos) + double(j) * k.step;
        const int i = int(p);
        const double f = p - i;
        for (int c = 0; c < (k.channels == 2 ? 2 : 1); ++c) {
            const double s = Source(i, c) + (Source(i + 1, c) - Source(i, c)) * f;
            if (k.channels == 0) {
                l[size_t(j)] += s * (gl + j * dgl);
            } else {
                if (k.channels == 1 || c == 0) l[size_t(j)] += s * (gl + j * dgl);
                if (k.channels == 1 || c == 1) r[size_t(j)] += s * (gr + j * dgr);
            }
        }
    }
}

class KernelTest : public ::testing::TestWithParam<KernelCase> {
protected:
    void Check(KernelFn mono, KernelFn stereo, bool oneSide) {
        const KernelCase& k = GetParam();
        if (k.channels == 0 && !oneSide) GTEST_SKIP() << "one-side sums are an AVX2 path";
        const int ch = k.channels == 2 ? 2 : 1;
        const int frames = int(k.pos + k.count * k.step) + 2 + engine::AudioClip::kPadFrames;
        std::vector<float> src(size_t(frames * ch));
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < ch; ++c) src[size_t(i * ch + c)] = Source(i, c);
        const float gl = 0.8f, gr = 0.3f;
        const float dgl = k.ramp ? -0.5f / float(k.count) : 0, dgr = k.ramp ? 0.6f / float(k.count) : 0;
        std::vector<float> l(size_t(k.count), 0.25f), r(size_t(k.count), -0.25f);
        std::vector<double> el(l.begin(), l.end()), er(r.begin(), r.end());
        Reference(k, gl, dgl, gr, dgr, el, er);
        (k.channels == 2 ? stereo : mono)(src.data(), k.pos, k.step, k.count, l.data(),
                                          k.channels == 0 ? nullptr : r.data(), gl, dgl, gr, dgr);
        for (int j = 0; j < k.count; ++j) {
            ASSERT_NEAR(l[size_t(j)], el[size_t(j)], 2e-4) << "left, frame " << j;
            ASSERT_NEAR(r[size_t(j)], er[size_t(j)], 2e-4) << "right, frame " << j;
        }
    }
};

TEST_P(KernelTest, PortableMatchesTheReference) {
    Check(&PortableKernels::Mono, &PortableKernels::Stereo, PortableKernels::kCentre);
}

#if defined(__x86_64__)
TEST_P(KernelTest, Avx2MatchesTheReference) {
    if (!HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    Check(&Avx2Kernels::Mono, &Avx2Kernels::Stereo, Avx2Kernels::kCentre);
}
#endif

INSTANTIATE_TEST_SUITE_P(
    Steps, KernelTest,
    ::testing::Values(KernelCase{"SlowMono", 0.31f, 0.5f, 203, false, 1}, KernelCase{"CdRateMono", 0.91875f, 0.1f, 256, true, 1},
                      KernelCase{"UnitMono", 1.0f, 0.0f, 64, false, 1},
                      KernelCase{"JustAboveUnitMono", 1.1f, 0.95f, 128, true, 1}, KernelCase{"FastMono", 1.6f, 0.75f, 131, true, 1},
                      KernelCase{"OctaveUpMono", 2.0f, 0.99f, 96, false, 1},
                      KernelCase{"VeryFastMono", 3.7f, 0.2f, 77, true, 1},
                      KernelCase{"FrozenMono", 0.0f, 0.4f, 24, false, 1},
                      KernelCase{"SlowStereo", 0.46f, 0.3f, 101, true, 2},
                      KernelCase{"UnitStereo", 1.0f, 0.6f, 64, false, 2},
                      KernelCase{"JustAboveUnitStereo", 1.05f, 0.9f, 64, false, 2},
                      KernelCase{"FastStereo", 2.5f, 0.1f, 45, true, 2},
                      KernelCase{"CentreSlow", 0.7f, 0.2f, 99, true, 0},
                      KernelCase{"CentreFast", 1.9f, 0.5f, 80, false, 0},
                      KernelCase{"CentreVeryFast", 5.0f, 0.5f, 40, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
