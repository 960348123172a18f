// The mixing core that runs on the audio thread: a fixed table of voices, each resampled and added into
// a float stereo buffer, then limited. The main thread describes every voice (what to play, gains, rate)
// and publishes the whole table; the audio thread takes the newest table at the start of each Render
// without waiting, and reports back through atomics which voices ended and where each one is.
// AudioModule drives it; the benchmarks and tests use it directly.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class AudioStream;

// A peak limiter for the summed output: instant attack, so no sample leaves [-ceiling, ceiling], and a
// smooth release back to unity gain.
class AudioLimiter {
public:
    void Configure(int sampleRate, float ceiling = 0.97f, float releaseSeconds = 0.08f);
    // Limits and interleaves `frames` frames of left and right into out (stereo).
    void Process(const float* left, const float* right, int frames, float* out);
    float ceiling() const { return ceiling_; }
    float gain() const { return env_; }

private:
    float ceiling_ = 0.97f;
    float release_ = 0.9997f;  // the share of the distance to unity gain still left after each frame
    float env_ = 1.0f;
};

inline constexpr int kMaxVoices = 128;
inline constexpr int kMixBlock = 1024;        // frames summed at a time
inline constexpr float kMaxVoiceStep = 8.0f;  // source frames per output frame, at most

// One voice as the main thread describes it.
struct VoiceParams {
    const float* samples = nullptr;  // decoded interleaved frames, zero-padded as AudioClip's are, or null
    AudioStream* stream = nullptr;   // or a streamed clip
    int64_t frames = 0;              // the clip's length in frames
    int channels = 1;                // 1 or 2
    uint32_t serial = 0;             // a new value (re)starts the voice at startFrame
    double startFrame = 0;           // for a stream: from the frame it was opened at
    float step = 1;                  // source frames per output frame: clip rate / output rate × pitch
    float gainLeft = 0, gainRight = 0;
    bool active = false;
    bool paused = false;
    bool loop = false;
};

class VoiceMixer {
public:
    explicit VoiceMixer(int sampleRate);
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    int sampleRate() const { return rate_; }

    // ---- Main thread.
    // The table being edited; nothing reaches the audio thread before Publish.
    VoiceParams& voice(int slot) { return edit_.voices[slot]; }
    const VoiceParams& voice(int slot) const { return edit_.voices[slot]; }
    // Hands a copy of the table to the audio thread (never waits) and returns its version number.
    uint64_t Publish();
    // The newest version the audio thread has taken up: clip data and streams that left the table in
    // that version or before are no longer read and may be freed.
    uint64_t acknowledged() const { return ack_.load(std::memory_order_acquire); }
    // True once the voice started with `serial` has played to its end.
    bool HasEnded(int slot, uint32_t serial) const {
        return ended_[slot].load(std::memory_order_acquire) == serial && serial != 0;
    }
    // Where the voice started with `serial` is, in source frames (wrapped for loops); `before` until the
    // audio thread has taken it up.
    double PositionOf(int slot, uint32_t serial, double before) const;

    // ---- Audio thread.
    // Writes `frames` frames of interleaved stereo into out. Never allocates and never waits.
    void Render(float* out, int frames);

private:
    struct State {
        uint64_t version = 0;
        VoiceParams voices[kMaxVoices];
    };
    struct Runtime {
        uint32_t serial = 0;
        double pos = 0;        // source frames (for streams: from the ring's read point)
        int64_t streamed = 0;  // stream frames consumed, for the position report
        float gainLeft = 0, gainRight = 0;
        bool ended = false;
    };

    friend struct VoiceBlock;  // the per-block work, built once for each instruction set
    using BlockFn = void (*)(VoiceMixer& mixer, const State& state, int frames);

    int rate_;
    BlockFn mixBlock_;
    State edit_;
    State slots_[3];
    int back_ = 0;                // main thread's
    int front_ = 1;               // audio thread's
    std::atomic<int> middle_{2};  // the last published, with kFresh while not yet taken
    std::atomic<uint64_t> ack_{0};
    uint64_t version_ = 0;

    Runtime rt_[kMaxVoices];
    std::atomic<uint32_t> ended_[kMaxVoices] = {};
    std::atomic<uint32_t> posSerial_[kMaxVoices] = {};
    std::atomic<double> pos_[kMaxVoices] = {};

    // The sums, kept apart by a little more than a block so that the same frame's left and right never
    // share an address's low twelve bits (processors take such loads for ones that need a store).
    static constexpr int kSumStride = kMixBlock + 40;
    alignas(32) float sums_[3 * kSumStride];
    float* const left_ = sums_;
    float* const right_ = sums_ + kSumStride;
    float* const centre_ = sums_ + 2 * kSumStride;  // mono voices with equal gains on both sides
    bool centreUsed_ = false;
    AudioLimiter limiter_;
};

}  // namespace engine
