// Recording the mixed output: a ring that carries it off the audio thread, and the WAV writer.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine::audio {

// Stereo frames from one producer thread to one consumer thread; a full ring drops what does not fit.
class FrameRing {
public:
    explicit FrameRing(int64_t frames) : data_(size_t(frames * 2)), capacity_(frames) {}
    // Producer. Returns the frames that did not fit.
    int64_t Push(const float* stereo, int64_t frames);
    // Consumer: hands out what is there, in at most two runs, through sink(data, frames).
    template <class Sink>
    void Drain(Sink&& sink) {
        const int64_t r = read_.load(std::memory_order_relaxed), w = write_.load(std::memory_order_acquire);
        int64_t n = w - r, at = r % capacity_;
        while (n > 0) {
            const int64_t run = std::min(n, capacity_ - at);
            sink(data_.data() + at * 2, run);
            n -= run;
            at = 0;
        }
        read_.store(w, std::memory_order_release);
    }

private:
    std::vector<float> data_;
    int64_t capacity_;
    std::atomic<int64_t> write_{0}, read_{0};
};

// Writes 16-bit stereo WAV, keeping the header's sizes right as it goes; optionally keeps the float
// frames in memory as well.
class CaptureWriter {
public:
    ~CaptureWriter() { Close(); }
    bool Open(const std::string& path, int sampleRate, std::string* problem);
    void KeepInMemory() { memory_ = true; }
    void Write(const float* stereo, int64_t frames);
    void Close();
    // Closes and forgets the frames kept in memory.
    void Reset() {
        Close();
        samples_.clear();
    }
    bool active() const { return file_ || memory_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    void PatchHeader();

    std::FILE* file_ = nullptr;
    bool memory_ = false;
    int rate_ = 48000;
    int64_t frames_ = 0, sincePatch_ = 0;
    std::vector<float> samples_;
    std::vector<int16_t> pcm_;
};

}  // namespace engine::audio
