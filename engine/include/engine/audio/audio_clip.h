// Sound clips: Ogg Vorbis or WAV files under the assets directory, loaded by file name and cached.
//
// Short clips are decoded whole when loaded; long ones (music, beds of ambience) are streamed from
// the file while they play. In a scene file a clip field is the file name ("audio/music/home.ogg"), or
// {"file": "audio/x.ogg", "stream": true} to stream a clip whatever its length.
//
// A clip that cannot be read (missing, empty, damaged) logs one warning naming the file and loads as
// an empty clip: sources play it as silence, and scenes that name it still load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace engine {

class AudioClip : public Asset {
public:
    // Clips longer than this stream from their file.
    static constexpr float kStreamAboveSeconds = 15.0f;
    // Zero frames kept after a decoded clip's last, so the mixer may read a little past the end.
    static constexpr int kPadFrames = 16;

    // The cached clip of a file under the assets directory (LoadAsset<AudioClip>(path) does the same).
    static std::shared_ptr<AudioClip> Load(const std::string& relativePath);
    // The same file, always streamed (cached separately from Load's clip).
    static std::shared_ptr<AudioClip> LoadStreamed(const std::string& relativePath);
    // A clip made from samples in memory: interleaved frames of 1 or 2 channels at `frequency` Hz.
    // Samples that are not finite become 0.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);

    // Length in seconds (0 for a clip that could not be read).
    float length() const { return frequency_ > 0 ? float(double(frames_) / frequency_) : 0.0f; }
    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::string& name() const { return path(); }
    // False when the file could not be read: the clip is silent.
    bool loaded() const { return frames_ > 0; }
    bool isStreamed() const { return streamed_; }
    // True when the scene asked for streaming (kept when the field is written back).
    bool streamRequested() const { return streamRequested_; }
    // Decoded frames followed by kPadFrames zero frames; null for streamed or empty clips.
    const float* data() const { return samples_.empty() ? nullptr : samples_.data(); }
    // Absolute path of the file a streamed clip reads.
    const std::string& filePath() const { return filePath_; }

    // For the loaders only.
    AudioClip() = default;

private:
    static std::shared_ptr<AudioClip> Read(const std::string& relativePath, bool forceStream);

    std::vector<float> samples_;
    int64_t frames_ = 0;
    int channels_ = 1;
    int frequency_ = 0;
    bool streamed_ = false;
    bool streamRequested_ = false;
    std::string filePath_;
};

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static const Codec& Get();
};

}  // namespace engine
