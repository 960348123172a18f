// Space: a stereo reverberator and a ping-pong echo, applied to whole buffers.
//
// Design notes: the reverberator is the classic parallel-comb / series-all-pass network. Eight combs
// per channel with delays between 25 and 37 ms (no two sharing a factor that makes their echoes
// coincide) give a dense tail; the feedback of each comb is chosen from its own delay so that every
// comb falls by 60 dB in `decaySeconds`, and a one-pole low-pass inside the loop darkens the tail as
// it decays. The right channel's delays are a few samples longer, which decorrelates the sides; width
// mixes the two outputs towards mono.
#include "soundgen/reverb.h"

#include <algorithm>

namespace soundgen {

namespace {

constexpr double kCombMs[] = {25.31, 26.93, 28.97, 30.71, 32.29, 33.87, 35.31, 36.67};
constexpr double kAllPassMs[] = {12.61, 10.0, 7.73, 5.09};
constexpr double kRightSpreadMs = 0.52;

class Line {
public:
    explicit Line(std::size_t length) : buffer_(std::max<std::size_t>(length, 1), 0.0f) {}
    float Read() const { return buffer_[pos_]; }
    void Write(float x) {
        buffer_[pos_] = x;
        if (++pos_ == buffer_.size()) pos_ = 0;
    }
    std::size_t length() const { return buffer_.size(); }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
};

struct Comb {
    Line line;
    float feedback, damp, state = 0;
    float Process(float x) {
        float y = line.Read();
        state = y + damp * (state - y);
        line.Write(x + feedback * state);
        return y;
    }
};

struct AllPass {
    Line line;
    float Process(float x) {
        float delayed = line.Read();
        float v = x + 0.5f * delayed;
        line.Write(v);
        return delayed - 0.5f * v;
    }
};

struct Tank {
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    Tank(const ReverbSettings& s, double spreadMs, double rate) {
        for (double ms : kCombMs) {
            std::size_t n = static_cast<std::size_t>((ms + spreadMs) * 0.001 * rate);
            double seconds = static_cast<double>(n) / rate;
            float feedback = static_cast<float>(std::pow(10.0, -3.0 * seconds / std::max(s.decaySeconds, 0.05)));
            combs.push_back(Comb{Line(n), feedback, static_cast<float>(std::clamp(s.damping, 0.0, 0.95))});
        }
        for (double ms : kAllPassMs) passes.push_back(AllPass{Line(static_cast<std::size_t>((ms + spreadMs) * 0.001 * rate))});
    }
    float Process(float x) {
        float sum = 0;
        for (Comb& c : combs) sum += c.Process(x);
        sum *= 1.0f / static_cast<float>(combs.size());
        for (AllPass& a : passes) sum = a.Process(sum);
        return sum;
    }
};

}  // namespace

void AddReverb(const Stereo& in, Stereo& out, const ReverbSettings& settings, float wet, double rate) {
    std::size_t n = std::min(in.frames(), out.frames());
    Tank left(settings, 0.0, rate), right(settings, kRightSpreadMs, rate);
    Line pre(static_cast<std::size_t>(settings.preDelay * rate) + 1);
    OnePole lowCut(settings.lowCut, rate);
    float w = static_cast<float>(std::clamp(settings.width, 0.0, 1.0));
    float same = 0.5f + 0.5f * w, cross = 0.5f - 0.5f * w;
    // The combs' mean and the all-passes leave the tail around a quarter of the input's level.
    float gain = wet * 3.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float x = lowCut.Highpass(0.5f * (in.l[i] + in.r[i]));
        float d = pre.Read();
        pre.Write(x);
        float a = left.Process(d), b = right.Process(d);
        out.l[i] += gain * (same * a + cross * b);
        out.r[i] += gain * (same * b + cross * a);
    }
}

void AddEcho(const Stereo& in, Stereo& out, double delaySeconds, float feedback, float wet, double rate) {
    std::size_t n = std::min(in.frames(), out.frames());
    Line left(static_cast<std::size_t>(delaySeconds * rate)), right(static_cast<std::size_t>(delaySeconds * rate));
    OnePole darkL(3500.0, rate), darkR(3500.0, rate);
    for (std::size_t i = 0; i < n; ++i) {
        float a = left.Read(), b = right.Read();
        // The left line takes the input, the right one the left's output: repeats alternate sides.
        left.Write(0.5f * (in.l[i] + in.r[i]) + feedback * darkL.Lowpass(b));
        right.Write(darkR.Lowpass(a));
        out.l[i] += wet * a;
        out.r[i] += wet * b;
    }
}

}  // namespace soundgen
