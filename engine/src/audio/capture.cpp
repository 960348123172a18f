// The capture ring and the WAV writer.
#include "capture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine::audio {

// Copies what fits and drops the tail of the block, never frames already queued. With capacity
// 100, 250 written and 180 read, 30 are free: a push of 50 stores 30 from position 50 and returns
// 20.
int64_t FrameRing::Push(const float* stereo, int64_t frames) {
    const int64_t w = write_.load(std::memory_order_relaxed), r = read_.load(std::memory_order_acquire);
    const int64_t n = std::min(frames, capacity_ - (w - r));
    int64_t done = 0, at = w % capacity_;
    while (done < n) {
        const int64_t run = std::min(n - done, capacity_ - at);
        std::memcpy(data_.data() + at * 2, stereo + done * 2, size_t(run * 2) * sizeof(float));
        done += run;
        at = 0;
    }
    // The release makes the copied samples visible to Drain before the new count is.
    write_.store(w + n, std::memory_order_release);
    return frames - n;
}

namespace {
// Lowest byte first, as WAV wants, whatever the host's byte order.
void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = (unsigned char)(v >> (8 * i));
}
void Put16(unsigned char* p, uint16_t v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}
}  // namespace

// Ends any capture in progress first. That also switches off keeping in memory, so KeepInMemory
// has to be called after this.
bool CaptureWriter::Open(const std::string& path, int sampleRate, std::string* problem) {
    Close();
    rate_ = sampleRate;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        if (problem) *problem = std::strerror(errno);
        return false;
    }
    frames_ = 0;
    // Reserves the header's 44 bytes, with a data size of zero, so samples written next land
    // behind it.
    PatchHeader();
    return true;
}

// A frame takes 4 bytes, so 48000 frames give a data size of 192000 and a RIFF size of 192036; the
// 36 is the header without its first 8 bytes. The file position must end up at the end again, or
// the next Write would land on the sound data.
void CaptureWriter::PatchHeader() {
    unsigned char h[44];
    const uint32_t data = uint32_t(std::min<int64_t>(frames_ * 4, 0xFFFFFFF0LL));
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, 2);  // stereo
    Put32(h + 24, uint32_t(rate_));
    Put32(h + 28, uint32_t(rate_) * 4);
    Put16(h + 32, 4);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, data);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    std::fseek(file_, 0, SEEK_END);
    sincePatch_ = 0;
}

// Memory gets the floats as mixed, beyond full scale too; only the file's samples are clamped, so
// 1.5 is stored as 32767 and -1 as -32767.
void CaptureWriter::Write(const float* stereo, int64_t frames) {
    if (memory_) samples_.insert(samples_.end(), stereo, stereo + frames * 2);
    if (!file_) return;
    pcm_.resize(size_t(frames * 2));
    for (int64_t i = 0; i < frames * 2; ++i)
        pcm_[size_t(i)] = int16_t(std::lrint(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
    std::fwrite(pcm_.data(), sizeof(int16_t), pcm_.size(), file_);
    frames_ += frames;
    sincePatch_ += frames;
    if (sincePatch_ >= rate_) PatchHeader();  // about once a second, so a run cut short leaves a readable file
}

// May be called repeatedly. The samples kept in memory stay readable until Reset.
void CaptureWriter::Close() {
    if (file_) {
        PatchHeader();
        std::fclose(file_);
        file_ = nullptr;
    }
    memory_ = false;
}

}  // namespace engine::audio
