// Streamed clips and the streamer.
#include "audio_stream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {
// Frames decoded per step. Fill needs this much free space before it decodes, so whatever one read
// returns fits in the ring.
constexpr int kDecodeChunk = 2048;
}

std::unique_ptr<AudioStream> AudioStream::Open(const AudioClip& clip, int64_t startFrame, bool loop,
                                               std::string* problem) {
    std::unique_ptr<audio::Decoder> decoder = audio::OpenDecoder(clip.filePath(), problem);
    if (!decoder) return nullptr;
    std::unique_ptr<AudioStream> s(new AudioStream());
    s->channels_ = decoder->channels();
    s->length_ = decoder->frames();
    // Keeps the start on an existing frame: for 1000 frames a start of 5000 becomes 999, and an
    // empty clip gives 0.
    s->start_ = std::clamp<int64_t>(startFrame, 0, std::max<int64_t>(s->length_ - 1, 0));
    // Callers read the start back through startFrame(), so a failed seek has to be recorded as a
    // start at 0.
    if (s->start_ > 0 && !decoder->Seek(s->start_)) s->start_ = 0;
    s->decoder_ = std::move(decoder);
    s->ring_.assign(size_t(kRingFrames * s->channels_), 0.0f);
    s->decoded_.assign(size_t(kDecodeChunk * s->channels_), 0.0f);
    s->scratch_.assign(size_t((kScratchFrames + AudioClip::kPadFrames) * s->channels_), 0.0f);
    s->loop_ = loop;
    // Runs on the caller's thread before anyone else holds the stream, so it needs no lock and the
    // voice has frames from its first block.
    s->Fill();
    return s;
}

void AudioStream::Fill() {
    bool rewound = false;
    while (!finished_.load(std::memory_order_relaxed)) {
        const int64_t w = write_.load(std::memory_order_relaxed);
        // Both counts only grow; their difference is what waits to be played. With 40000 written
        // and 10000 read, 30000 wait and 2768 are free, enough for one more chunk. The acquire
        // pairs with the release in Consume, so frames still being copied out are not overwritten.
        const int64_t space = kRingFrames - (w - read_.load(std::memory_order_acquire));
        if (space < kDecodeChunk) return;
        const int got = decoder_->Read(decoded_.data(), kDecodeChunk);
        if (got <= 0) {
            // The end: go round when looping (once per fill, so a clip that yields nothing cannot spin).
            if (loop_.load(std::memory_order_relaxed) && !rewound && decoder_->Seek(0)) {
                rewound = true;
                continue;
            }
            // Final: later fills do nothing, even if looping is switched on afterwards. The
            // release comes after the last write count, so a consumer that sees the flag also sees
            // the last frames.
            finished_.store(true, std::memory_order_release);
            return;
        }
        // The clip gave data, so its next end may go round again within the same fill.
        rewound = false;
        const int ch = channels_;
        const int64_t at = w % kRingFrames;
        // A chunk may cross the ring's end: 2048 frames at position 32000 put 768 there and the
        // other 1280 at the front.
        const int64_t first = std::min<int64_t>(got, kRingFrames - at);
        std::memcpy(ring_.data() + at * ch, decoded_.data(), size_t(first * ch) * sizeof(float));
        if (first < got)
            std::memcpy(ring_.data(), decoded_.data() + first * ch, size_t((got - first) * ch) * sizeof(float));
        // Published only after the copies, since the consumer may read the frames as soon as it
        // sees the count.
        write_.store(w + got, std::memory_order_release);
    }
}

// Does not move the read count; Consume does that. The caller must ask for no more than
// readable(), as only the scratch size is checked here, and the next call overwrites the result.
const float* AudioStream::Peek(int64_t frames) {
    frames = std::min<int64_t>(frames, kScratchFrames);
    const int ch = channels_;
    const int64_t at = read_.load(std::memory_order_relaxed) % kRingFrames;
    const int64_t first = std::min<int64_t>(frames, kRingFrames - at);
    std::memcpy(scratch_.data(), ring_.data() + at * ch, size_t(first * ch) * sizeof(float));
    if (first < frames)
        std::memcpy(scratch_.data() + first * ch, ring_.data(), size_t((frames - first) * ch) * sizeof(float));
    return scratch_.data();
}

Streamer::Streamer(bool threaded) {
    streams_.reserve(16);
    if (threaded) thread_ = std::thread([this] { Run(); });
}

Streamer::~Streamer() {
    {
        // Set under the lock, so the thread cannot miss it between testing stop_ and going to
        // sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Streamer::Add(AudioStream* stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    streams_.push_back(stream);
}

void Streamer::Remove(AudioStream* stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase(streams_, stream);
}

void Streamer::FillAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioStream* s : streams_) s->Fill();
}

// Holds the lock while filling and gives it up only in the wait, which is when Add and Remove get
// their turn. Waking every 10 ms is far more often than a full ring needs.
void Streamer::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        for (AudioStream* s : streams_) s->Fill();
        wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_; });
    }
}

}  // namespace engine
