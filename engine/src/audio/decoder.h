// Sound file decoders: Ogg Vorbis (stb_vorbis) and WAV (PCM 8/16/24/32-bit, float), read as float frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine::audio {

class Decoder {
public:
    virtual ~Decoder() = default;
    // At most two channels come out: files with more give their first two.
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int64_t frames() const { return frames_; }
    // Reads up to `frames` interleaved frames into out; fewer (0 at the end, or on damaged data) when
    // the file has no more. Values are finite: anything else in the file reads as 0.
    virtual int Read(float* out, int frames) = 0;
    // Moves the read point to a frame; false when the file cannot seek there.
    virtual bool Seek(int64_t frame) = 0;

protected:
    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;
};

// Opens a file by its absolute path, choosing the format by its first bytes. Null, with the problem in
// *problem (a short phrase such as "not an Ogg Vorbis or WAV file"), when it cannot be read.
std::unique_ptr<Decoder> OpenDecoder(const std::string& path, std::string* problem);

}  // namespace engine::audio
