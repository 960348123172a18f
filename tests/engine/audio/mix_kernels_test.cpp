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

// Runs the mixing loops on a synthetic source and compares their sums, frame by frame, with a slow
// double-precision version of the same linear interpolation. A case fixes the step, start, length,
// ramp and layout; Check builds the source and both pairs of sums from it, calls Reference for the
// expected ones and the kernel for the real ones. The fixture derived for an instruction set only
// chooses which pair of functions goes into Check.
struct KernelCase {
    const char* name;
    float step;
    float pos;  // where frame 0 reads, from src
    int count;  // frames, not always a multiple of the vector width
    bool ramp;
    int channels;  // 1, 2, or 0 for mono into one side only
};

// The source frame at index i, side c; and the reference mix in double precision.
float Source(int i, int c) { return float(std::sin(0.37 * i + c) * 0.5 + 0.1 * c); }

// Adds into l and r as the kernels do, so the caller must fill them with the same starting values.
// Channels 0 leaves r untouched.
void Reference(const KernelCase& k, float gl, float dgl, float gr, float dgr, std::vector<double>& l,
               std::vector<double>& r) {
    for (int j = 0; j < k.count; ++j) {
        const double p = double(k.pos) + double(j) * k.step;
        // Positions are not negative here, so the cast rounds down. JustAboveUnitMono goes from
        // 0.95 to 2.05 in one frame, so the index jumps from 0 to 2.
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
    void Check(KernelFn mono, KernelFn stereo) {
        const KernelCase& k = GetParam();
        const int ch = k.channels == 2 ? 2 : 1;
        // The last frame read is int(pos + (count - 1) * step) + 1. SlowMono gives int(63.12) + 1
        // = 64, so it needs 65 frames, which is int(63.43) + 2; the clip padding comes on top.
        const int frames = int(k.pos + k.count * k.step) + 2 + engine::AudioClip::kPadFrames;
        std::vector<float> src(size_t(frames * ch));
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < ch; ++c) src[size_t(i * ch + c)] = Source(i, c);
        const float gl = 0.8f, gr = 0.3f;
        // The ramp takes the left gain from 0.8 towards 0.3 and the right from 0.3 towards 0.9,
        // whatever the count.
        const float dgl = k.ramp ? -0.5f / float(k.count) : 0, dgr = k.ramp ? 0.6f / float(k.count) : 0;
        // Non-zero starting sums catch a kernel that overwrites the output instead of adding to
        // it.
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

const KernelCase kBothSides[] = {
    {"SlowMono", 0.31f, 0.5f, 203, false, 1},
    {"CdRateMono", 0.91875f, 0.1f, 256, true, 1},
    {"UnitMono", 1.0f, 0.0f, 64, false, 1},
    {"JustAboveUnitMono", 1.1f, 0.95f, 128, true, 1},
    {"FastMono", 1.6f, 0.75f, 131, true, 1},
    {"OctaveUpMono", 2.0f, 0.99f, 96, false, 1},
    {"VeryFastMono", 3.7f, 0.2f, 77, true, 1},
    {"FrozenMono", 0.0f, 0.4f, 24, false, 1},
    {"SlowStereo", 0.46f, 0.3f, 101, true, 2},
    {"UnitStereo", 1.0f, 0.6f, 64, false, 2},
    {"JustAboveUnitStereo", 1.05f, 0.9f, 64, false, 2},
    {"FastStereo", 2.5f, 0.1f, 45, true, 2},
};
// Mono into one sum only (the centre), which the AVX2 loops offer.
const KernelCase kOneSide[] = {
    {"CentreSlow", 0.7f, 0.2f, 99, true, 0},
    {"CentreFast", 1.9f, 0.5f, 80, false, 0},
    {"CentreVeryFast", 5.0f, 0.5f, 40, true, 0},
};
auto Named = [](const auto& info) { return std::string(info.param.name); };

class PortableKernelTest : public KernelTest {};

TEST_P(PortableKernelTest, MatchesTheReference) { Check(&PortableKernels::Mono, &PortableKernels::Stereo); }

INSTANTIATE_TEST_SUITE_P(Steps, PortableKernelTest, ::testing::ValuesIn(kBothSides), Named);

#if defined(__x86_64__)
class Avx2KernelTest : public KernelTest {};

TEST_P(Avx2KernelTest, MatchesTheReference) {
    // The build guard only proves x86-64; AVX2 instructions on a processor without them would
    // crash the test run.
    if (!HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    Check(&Avx2Kernels::Mono, &Avx2Kernels::Stereo);
}

INSTANTIATE_TEST_SUITE_P(Steps, Avx2KernelTest, ::testing::ValuesIn(kBothSides), Named);
INSTANTIATE_TEST_SUITE_P(OneSide, Avx2KernelTest, ::testing::ValuesIn(kOneSide), Named);
#endif

}  // namespace
