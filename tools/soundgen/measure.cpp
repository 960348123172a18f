// Listening through figures: level, spectrum and loop-seam measures of a rendered sound.
#include "soundgen/measure.h"

#include <algorithm>
#include <complex>

namespace soundgen {

namespace {

constexpr std::size_t kSeamWindow = 2048;
// How many times sharper than the typical bend nearby the seam may be before the closer checks in
// SeamIsClean decide.
constexpr double kSeamRatioLimit = 6.0;
constexpr double kInaudibleCurvature = 1e-4;
constexpr std::size_t kNearFrames = 64;
constexpr double kNearLimit = 1.5;

// Second difference of three neighbouring samples, with indices wrapping round the loop. A
// straight ramp gives 0 and a lone step of 1 gives 1. Adding n before subtracting keeps the
// unsigned index from going below zero.
double Curvature(const Mono& s, std::size_t i) {
    std::size_t n = s.size();
    return s[i % n] - 2.0 * s[(i + n - 1) % n] + s[(i + n - 2) % n];
}

// Only two triples of samples straddle the seam: the last two with the first, and the last with
// the first two.
double SeamCurvature(const Mono& s) { return std::max(std::fabs(Curvature(s, 0)), std::fabs(Curvature(s, 1))); }

// In-place radix-2 transform; the length has to be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    std::size_t n = a.size();
    // Puts the input in bit-reversed order, with j counting upwards from its top bit: for n = 8, i
    // = 1, 2, 3 pair with j = 4, 2, 6. Testing i < j swaps each pair once; without it the second
    // visit would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges transforms of half the length into longer ones, doubling until the whole array is
    // covered.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -kTau / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Average power spectrum over up to 48 Hann-windowed frames spread across the sound.
std::vector<double> PowerSpectrum(const Mono& s, std::size_t size) {
    std::vector<double> power(size / 2, 0.0);
    if (s.size() < size) size = 1;
    std::size_t frames = s.size() >= size ? std::min<std::size_t>(48, s.size() / size) : 0;
    std::vector<std::complex<double>> buffer(size);
    for (std::size_t f = 0; f < frames; ++f) {
        // Spaces the frames evenly from the first sample to the last full window: 10000 samples
        // with a size of 4096 give two frames, starting at 0 and 5904.
        std::size_t start = frames > 1 ? f * (s.size() - size) / (frames - 1) : 0;
        for (std::size_t i = 0; i < size; ++i)
            buffer[i] = s[start + i] * (0.5 - 0.5 * std::cos(kTau * static_cast<double>(i) / static_cast<double>(size)));
        Fft(buffer);
        // Powers are summed and not divided by the frame count, which is enough for Measure
        // because it uses only ratios of them.
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(buffer[k]);
    }
    return power;
}

}  // namespace

double SeamRatio(const Mono& s) {
    if (s.size() < 2 * kSeamWindow + 4) return 0;
    double sum = 0;
    std::size_t count = 0;
    // Starting at 2 leaves out the two triples across the seam, so a click cannot raise the level
    // it is compared with.
    for (std::size_t k = 2; k < kSeamWindow; ++k) {
        double before = Curvature(s, s.size() - k + 1), after = Curvature(s, k);
        sum += before * before + after * after;
        count += 2;
    }
    double typical = std::sqrt(sum / static_cast<double>(count));
    double seam = SeamCurvature(s);
    // Near silence the ratio would divide by almost nothing: a flat seam then counts as 0, and a
    // real bend as a huge ratio.
    if (typical < 1e-12) return seam < 1e-9 ? 0.0 : 1e6;
    return seam / typical;
}

bool SeamIsClean(const Mono& s) {
    if (s.size() < 2 * kSeamWindow + 4) return true;
    double seam = SeamCurvature(s);
    if (SeamRatio(s) < kSeamRatioLimit || seam < kInaudibleCurvature) return true;
    // A seam next to a sharp attack may bend as much as its surroundings. The largest bend within
    // 64 frames on either side sets the limit: 0.02 nearby allows 0.03 at the seam.
    double around = 0;
    for (std::size_t k = 2; k < kNearFrames; ++k)
        around = std::max({around, std::fabs(Curvature(s, s.size() - k + 1)), std::fabs(Curvature(s, k))});
    return seam <= kNearLimit * around;
}

// Compares the codec's mean error over the last 32 frames with that over the first 32. Equal
// errors cancel; +0.003 at the end and -0.002 at the start make a step of 0.005.
double CodecSeamStep(const Mono& rendered, const Mono& decoded) {
    constexpr std::size_t kSpan = 32;
    std::size_t n = std::min(rendered.size(), decoded.size());
    if (n < 2 * kSpan) return 0;
    double end = 0, start = 0;
    for (std::size_t i = 0; i < kSpan; ++i) {
        end += static_cast<double>(decoded[n - 1 - i]) - rendered[n - 1 - i];
        start += static_cast<double>(decoded[i]) - rendered[i];
    }
    return std::fabs(end - start) / kSpan;
}

double Loudness(const Stereo& s, double rate) {
    double sum = 0;
    for (const Mono* channel : {&s.l, &s.r}) {
        // Built anew for each channel, so no filter state carries over from left to right. The
        // shelf, the high-pass and the -0.691 offset resemble BS.1770 loudness, but without
        // gating.
        Biquad shelf(Biquad::Type::HighShelf, 1500.0, 0.71, rate, 4.0), low(Biquad::Type::HighPass, 40.0, 0.5, rate);
        for (float x : *channel) {
            double y = low.Process(shelf.Process(x));
            sum += y * y;
        }
    }
    std::size_t n = s.frames();
    // The floor keeps silence from reaching the logarithm of zero.
    return n ? 10.0 * std::log10(std::max(sum / static_cast<double>(n), 1e-24)) - 0.691 : -240.0;
}

Figures Measure(const Stereo& s, double rate, bool loop) {
    Figures f;
    std::size_t n = s.frames();
    if (n == 0) return f;
    f.seconds = static_cast<double>(n) / rate;
    double peak = 0, sum = 0, lr = 0, ll = 0, rr = 0;
    for (std::size_t i = 0; i < n; ++i) {
        peak = std::max({peak, static_cast<double>(std::fabs(s.l[i])), static_cast<double>(std::fabs(s.r[i]))});
        sum += static_cast<double>(s.l[i]) * s.l[i] + static_cast<double>(s.r[i]) * s.r[i];
        lr += static_cast<double>(s.l[i]) * s.r[i];
        ll += static_cast<double>(s.l[i]) * s.l[i];
        rr += static_cast<double>(s.r[i]) * s.r[i];
    }
    f.peakDb = GainToDb(peak);
    f.rmsDb = GainToDb(std::sqrt(sum / (2.0 * static_cast<double>(n))));
    // With a silent channel the correlation is undefined and is reported as 1.
    f.stereoCorrelation = ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0;
    f.loudness = Loudness(s, rate);

    Mono mid(n);
    // Content in opposite phase cancels here, so it adds nothing to the centroid and the bands.
    for (std::size_t i = 0; i < n; ++i) mid[i] = 0.5f * (s.l[i] + s.r[i]);
    // Halving keeps the size a power of two, as Fft needs: a sound of 1000 frames uses 512.
    std::size_t size = 4096;
    while (size > 64 && size > n) size /= 2;
    std::vector<double> power = PowerSpectrum(mid, size);
    double total = 0, weighted = 0;
    const double edges[] = {250.0, 2000.0, 6000.0};
    // Bin 0 is left out, so a constant offset does not count as bass.
    for (std::size_t k = 1; k < power.size(); ++k) {
        double hz = static_cast<double>(k) * rate / static_cast<double>(size);
        total += power[k];
        weighted += hz * power[k];
        // An edge belongs to the band above it: exactly 250 Hz falls in band 1, and 6000 Hz or
        // more in band 3.
        std::size_t band = 0;
        while (band < 3 && hz >= edges[band]) ++band;
        f.bands[band] += power[k];
    }
    if (total > 0) {
        f.centroidHz = weighted / total;
        for (double& b : f.bands) b /= total;
    }
    if (loop) {
        f.seamJump = std::max(std::fabs(s.l.front() - s.l.back()), std::fabs(s.r.front() - s.r.back()));
        f.seamRatio = std::max(SeamRatio(s.l), SeamRatio(s.r));
    }
    return f;
}

// With both channels equal, the RMS matches the mono signal, but the loudness adds the two
// channels' power and reads about 3 dB above that of one channel.
Figures Measure(const Mono& s, double rate, bool loop) {
    Stereo both;
    both.l = s;
    both.r = s;
    return Measure(both, rate, loop);
}

}  // namespace soundgen
