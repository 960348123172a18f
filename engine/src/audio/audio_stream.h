// Streamed clips: a decoder filling a ring of frames ahead of the voice that plays them, and the
// streamer that keeps every open stream filled.
//
// One producer (the streamer thread, or the main thread in runs mixed on the game clock) decodes into
// the ring; one consumer (the audio thread) reads from it. The two only share the ring's atomic read
// and write counts, so neither waits for the other; a voice whose ring runs dry plays silence until
// the decoder catches up.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "decoder.h"

namespace engine {

class AudioClip;

class AudioStream {
public:
    static constexpr int64_t kRingFrames = 32768;  // about 0.7 s at 48 kHz
    // Room for one mixing block at the highest step, plus the interpolation's next frame.
    static constexpr int kScratchFrames = 8200;

    // Opens the clip's file at `startFrame`, decodes the first part of the ring, and returns null (with
    // the problem) when the file cannot be read.
    static std::unique_ptr<AudioStream> Open(const AudioClip& clip, int64_t startFrame, bool loop,
                                             std::string* problem);

    int channels() const { return channels_; }
    int64_t length() const { return length_; }
    int64_t startFrame() const { return start_; }
    void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }

    // Producer: decodes until the ring is full or the clip has ended (going round when looping).
    void Fill();

    // Consumer (the audio thread).
    int64_t readable() const { return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed); }
    // True once the decoder has written the clip's last frame and will write no more.
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Copies the next `frames` readable frames into the scratch buffer and returns it.
    const float* Peek(int64_t frames);
    void Consume(int64_t frames) {
        read_.store(read_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
    }

private:
    AudioStream() = default;

    std::unique_ptr<audio::Decoder> decoder_;
    int channels_ = 1;
    int64_t length_ = 0;
    int64_t start_ = 0;
    std::vector<float> ring_;     // kRingFrames frames
    std::vector<float> decoded_;  // the producer's decoding buffer
    std::vector<float> scratch_;  // the consumer's contiguous copy
    std::atomic<int64_t> write_{0}, read_{0};
    std::atomic<bool> finished_{false};
    std::atomic<bool> loop_{false};
};

// Keeps streams filled: on a thread of its own in runs with a sound device, or when asked on the
// main thread (FillAll) in runs mixed on the game clock.
class Streamer {
public:
    explicit Streamer(bool threaded);
    ~Streamer();
    Streamer(const Streamer&) = delete;
    Streamer& operator=(const Streamer&) = delete;

    void Add(AudioStream* stream);
    // Waits for a fill in progress, so the stream may be destroyed afterwards.
    void Remove(AudioStream* stream);
    void FillAll();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<AudioStream*> streams_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
