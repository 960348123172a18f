// Sound clips: decoding whole or opening for streaming, the cache, and the scene-field form.
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "decoder.h"
#include "engine/core/log.h"
#include "engine/scene/load_context.h"

namespace engine {
namespace {
// Turns sound files or generated samples into clips and reads and writes clip references in scene
// fields. Read does the loading for both Load and LoadStreamed: it either decodes the whole file
// into memory or only checks that it yields sound and marks the clip as streamed. A file that
// fails gives a silent clip with a warning, not a null pointer. Streamed requests are cached under
// this separate key type, so the same path can also be held as an ordinarily loaded clip.
struct StreamedKey {};  // cache key type of the clips loaded with LoadStreamed
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Read(const std::string& relativePath, bool forceStream) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetPath(relativePath);
    // Set before anything can fail, so that even a silent clip is written back to the scene in its
    // streamed form.
    clip->streamRequested_ = forceStream;
    // Every failure ends here, including one after partial decoding, so leftover samples and frame
    // counts are cleared.
    auto silent = [&](const std::string& why) {
        LogWarning(Str("Audio clip \"", relativePath, "\" cannot be played (", why, "); it stays silent"));
        clip->samples_.clear();
        clip->frames_ = 0;
        clip->streamed_ = false;
        return clip;
    };
    std::string problem;
    const std::string full = assets::FullPath(relativePath);
    std::unique_ptr<audio::Decoder> decoder = audio::OpenDecoder(full, &problem);
    if (!decoder) return silent(problem);
    clip->channels_ = decoder->channels();
    clip->frequency_ = decoder->frequency();
    clip->filePath_ = full;
    const double seconds = double(decoder->frames()) / decoder->frequency();
    // Long files are streamed even when not asked for; streamRequested_ stays false for them.
    if (forceStream || seconds > kStreamAboveSeconds) {
        // Streamed: check that sound comes out, then leave the rest to the player.
        float probe[64];
        if (decoder->frames() <= 0 || decoder->Read(probe, 32) <= 0) return silent("no sound in the file");
        clip->streamed_ = true;
        clip->frames_ = decoder->frames();
        return clip;
    }
    const int ch = clip->channels_;
    clip->samples_.reserve(size_t(decoder->frames() + kPadFrames) * size_t(ch));
    constexpr int kChunk = 4096;
    int64_t frames = 0;
    for (;;) {
        // Makes room for one more chunk behind what is decoded, and trusts Read's count, not the
        // announced length. In stereo with 4096 frames done, the buffer grows to 16384 floats and
        // Read writes from float 8192.
        clip->samples_.resize(size_t(frames + kChunk) * size_t(ch));
        const int got = decoder->Read(clip->samples_.data() + frames * ch, kChunk);
        if (got <= 0) break;
        frames += got;
    }
    if (frames == 0) return silent("no sound in the file");
    // Cut to the decoded frames first, since resize zeroes only the elements it adds; the padding
    // that follows is then true silence. frames_ does not count it.
    clip->samples_.resize(size_t(frames) * size_t(ch));
    clip->samples_.resize(size_t(frames + kPadFrames) * size_t(ch), 0.0f);
    clip->samples_.shrink_to_fit();
    clip->frames_ = frames;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& relativePath) { return Read(relativePath, false); }

std::shared_ptr<AudioClip> AudioClip::LoadStreamed(const std::string& relativePath) {
    if (auto hit = assets::Cached(typeid(StreamedKey), relativePath)) return std::static_pointer_cast<AudioClip>(hit);
    auto clip = Read(relativePath, true);
    // Silent clips are stored too, so a bad file is not reopened and warned about while the entry
    // remains cached.
    assets::Store(typeid(StreamedKey), relativePath, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetPath(std::move(name));
    // Any channel count other than 2 is treated as mono.
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->frequency_ = std::max(frequency, 1);
    const int64_t frames = int64_t(samples.size()) / clip->channels_;
    // Drops an incomplete last frame: 7 stereo samples give 3 frames, so 6 samples are kept before
    // the padding is added.
    samples.resize(size_t(frames) * size_t(clip->channels_));
    samples.resize(size_t(frames + kPadFrames) * size_t(clip->channels_), 0.0f);
    for (float& s : samples) s = std::isfinite(s) ? s : 0.0f;
    clip->frames_ = frames;
    if (frames > 0) clip->samples_ = std::move(samples);
    return clip;
}

// ---- scene fields: "audio/x.ogg" or {"file": "audio/x.ogg", "stream": true}

namespace {

struct ClipCodec final : Codec {
    std::string TypeName() const override { return "audio clip"; }

    bool Read(void* p, const Json& j, LoadContext& ctx) const override {
        auto& out = *static_cast<std::shared_ptr<AudioClip>*>(p);
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (j.is_string()) {
            out = LoadAsset<AudioClip>(j.get<std::string>());
            return true;
        }
        bool shaped = j.is_object() && j.contains("file") && j["file"].is_string();
        // Any other key, or a stream value that is not a boolean, rejects the whole object, so a
        // misspelt option is reported and the field keeps its old value.
        for (auto it = j.begin(); shaped && it != j.end(); ++it)
            shaped = it.key() == "file" || (it.key() == "stream" && it.value().is_boolean());
        if (!shaped) {
            ctx.Fail("expected the file name of a clip, or {\"file\": \"audio/....ogg\", \"stream\": true}");
            return false;
        }
        const std::string file = j["file"].get<std::string>();
        out = j.value("stream", false) ? AudioClip::LoadStreamed(file) : LoadAsset<AudioClip>(file);
        return true;
    }

    void Write(const void* p, Json& out) const override {
        const auto& clip = *static_cast<const std::shared_ptr<AudioClip>*>(p);
        if (!clip) {
            // Goes by what was requested, not by whether the clip is streamed: one streamed only
            // for its length is saved as a plain path and makes the same choice on the next load.
            out = nullptr;
        } else if (clip->streamRequested()) {
            out = Json::object();
            out["file"] = clip->path();
            out["stream"] = true;
        } else {
            out = clip->path();
        }
    }

    void Copy(void* dst, const void* src, const CloneContext&) const override {
        *static_cast<std::shared_ptr<AudioClip>*>(dst) = *static_cast<const std::shared_ptr<AudioClip>*>(src);
    }
};

}  // namespace

const Codec& FieldCodec<std::shared_ptr<AudioClip>>::Get() {
    static ClipCodec codec;
    return codec;
}

}  // namespace engine
