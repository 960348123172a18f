// Measuring a capture of the mixed output (interleaved stereo): levels over stretches of time, and
// where sound starts and stops.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace test {

class Heard {
public:
    Heard(const std::vector<float>& stereo, int sampleRate) : s_(stereo), rate_(sampleRate) {}

    int64_t frames() const { return int64_t(s_.size() / 2); }
    double seconds() const { return double(frames()) / rate_; }

    // Root-mean-square level of one side (0 left, 1 right) between two times in seconds.
    double Rms(int side, double from, double to) const {
        const int64_t a = Frame(from), b = Frame(to);
        double sum = 0;
        for (int64_t i = a; i < b; ++i) sum += double(s_[size_t(2 * i + side)]) * s_[size_t(2 * i + side)];
        return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
    }
    double Peak(double from = 0, double to = 1e30) const {
        double peak = 0;
        for (int64_t i = 2 * Frame(from); i < 2 * Frame(to); ++i)
            peak = std::max(peak, double(std::fabs(s_[size_t(i)])));
        return peak;
    }
    bool AllFinite() const {
        return std::all_of(s_.begin(), s_.end(), [](float v) { return std::isfinite(v); });
    }
    // The first and last times any sample's magnitude exceeds the threshold (-1 when none does).
    double FirstSound(double threshold = 1e-4) const {
        for (int64_t i = 0; i < frames(); ++i)
            if (Loud(i, threshold)) return double(i) / rate_;
        return -1;
    }
    double LastSound(double threshold = 1e-4) const {
        for (int64_t i = frames() - 1; i >= 0; --i)
            if (Loud(i, threshold)) return double(i + 1) / rate_;
        return -1;
    }

private:
    int64_t Frame(double t) const { return int64_t(std::llround(std::clamp(t * rate_, 0.0, double(frames())))); }
    bool Loud(int64_t i, double threshold) const {
        return std::fabs(s_[size_t(2 * i)]) > threshold || std::fabs(s_[size_t(2 * i + 1)]) > threshold;
    }

    const std::vector<float>& s_;
    int rate_;
};

}  // namespace test
