// Sound file decoders. The stb_vorbis implementation is compiled into Debian's libstb, like stb_image.
#include "decoder.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio {
namespace {

// Turns NaN and infinity into silence, so one bad sample cannot spread through the mix.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Owns the stb_vorbis handle from construction on and closes it when destroyed.
class VorbisDecoder final : public Decoder {
public:
    explicit VorbisDecoder(stb_vorbis* v) : v_(v) {
        stb_vorbis_info info = stb_vorbis_get_info(v);
        fileChannels_ = info.channels;
        // Output is mono or stereo only; a file with more channels is read as two.
        channels_ = info.channels >= 2 ? 2 : 1;
        frequency_ = int(info.sample_rate);
        frames_ = int64_t(stb_vorbis_stream_length_in_samples(v));
    }
    ~VorbisDecoder() override { stb_vorbis_close(v_); }

    int Read(float* out, int frames) override {
        // stb_vorbis takes the room in floats but returns frames per channel: 512 stereo frames
        // are asked for as 1024 and come back as at most 512.
        int got = stb_vorbis_get_samples_float_interleaved(v_, channels_, out, frames * channels_);
        for (int i = 0; i < got * channels_; ++i) out[i] = Finite(out[i]);
        return got;
    }
    bool Seek(int64_t frame) override {
        if (frame <= 0) return stb_vorbis_seek_start(v_) != 0;
        return stb_vorbis_seek(v_, unsigned(frame)) != 0;
    }
    // The file's own count, which OpenDecoder checks, because channels_ is 1 even when the file
    // states none.
    int fileChannels_ = 0;

private:
    stb_vorbis* v_;
};

// Builds the value from bytes, lowest first, so neither alignment nor host byte order matters: 44
// AC 00 00 in hex gives 44100.
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Plays the data chunk of a WAV file straight from disk. Open must succeed before Read or Seek, as
// it sets the frame layout they compute with; the object owns the file from the moment Open is
// called, even if that fails.
class WavDecoder final : public Decoder {
public:
    ~WavDecoder() override {
        if (f_) std::fclose(f_);
    }

    // Reads the chunk list up to the data; false with the problem when the file is not a usable WAV.
    bool Open(std::FILE* f, std::string& problem) {
        f_ = f;
        std::fseek(f_, 0, SEEK_END);
        const long size = std::ftell(f_);
        // Skips the RIFF header, which OpenDecoder has already checked.
        std::fseek(f_, 12, SEEK_SET);
        bool haveFormat = false;
        int format = 0, bits = 0, fileChannels = 0, rate = 0, align = 0;
        for (;;) {
            unsigned char head[8];
            if (std::fread(head, 1, 8, f_) != 8) {
                problem = haveFormat ? "a WAV file without sound data" : "a WAV file without a format chunk";
                return false;
            }
            const uint32_t chunk = U32(head + 4);
            // Where the chunk's content begins. The skip below counts from here, so it does not
            // matter how much of a format chunk was read.
            const long at = std::ftell(f_);
            if (std::memcmp(head, "fmt ", 4) == 0) {
                unsigned char fmt[40] = {};
                // The first 16 bytes are required; longer chunks are read up to the buffer's 40,
                // and the zeroed buffer covers what is absent.
                if (chunk < 16 || std::fread(fmt, 1, std::min<uint32_t>(chunk, 40), f_) < 16) {
                    problem = "a WAV file with a damaged format chunk";
                    return false;
                }
                format = U16(fmt);
                fileChannels = U16(fmt + 2);
                rate = int(U32(fmt + 4));
                align = U16(fmt + 12);
                bits = U16(fmt + 14);
                if (format == 0xFFFE && chunk >= 26) format = U16(fmt + 24);  // the sub-format's code
                haveFormat = true;
            } else if (std::memcmp(head, "data", 4) == 0) {
                if (!haveFormat) {
                    problem = "a WAV file whose sound data comes before its format";
                    return false;
                }
                const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
                const bool flt = format == 3 && (bits == 32 || bits == 64);
                if (!pcm && !flt) {
                    problem = "a WAV file in an encoding other than PCM or float";
                    return false;
                }
                // Read steps through samples by bits / 8 and through frames by align, so the two
                // must agree: 6 channels of 24 bits need 18. The check also rules out a zero align
                // before the division below.
                if (fileChannels < 1 || fileChannels > 16 || rate < 1000 || rate > 768000 ||
                    align != fileChannels * bits / 8) {
                    problem = "a WAV file with a damaged format chunk";
                    return false;
                }
                format_ = format;
                bits_ = bits;
                fileChannels_ = fileChannels;
                align_ = align;
                channels_ = fileChannels >= 2 ? 2 : 1;
                frequency_ = rate;
                dataStart_ = at;
                const long available = std::max(0L, size - at);
                // Trusts the file's length over the chunk's claim and drops a partial last frame:
                // 1000 bytes claimed, 402 present and an align of 4 give 100 frames.
                frames_ = int64_t(std::min<long>(long(chunk), available)) / align;
                // The file now stands at the first sound byte, which matches cursor_ at 0, so
                // reading can begin without a Seek.
                return true;
            }
            // Chunks are padded to even length: one of 5 bytes at 36 is followed by the next at
            // 42. Seeking past the end succeeds, hence the separate size test, which leaves out
            // the pad byte so a file may end without it.
            if (std::fseek(f_, at + long(chunk) + long(chunk & 1), SEEK_SET) != 0 || at + long(chunk) > size) {
                problem = "a damaged WAV file";
                return false;
            }
        }
    }

    // Stops at frames_, so chunks behind the sound data are never played as sound. Returns 0 at
    // the end, and fewer frames than asked when the file yields less.
    int Read(float* out, int frames) override {
        const int64_t left = frames_ - cursor_;
        int n = int(std::min<int64_t>(frames, left));
        if (n <= 0) return 0;
        raw_.resize(size_t(n) * size_t(align_));
        n = int(std::fread(raw_.data(), size_t(align_), size_t(n), f_));
        for (int i = 0; i < n; ++i) {
            const unsigned char* frame = raw_.data() + size_t(i) * size_t(align_);
            // Takes the first one or two channels of each frame; stepping by align_ passes over
            // the rest.
            for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = Sample(frame + c * (bits_ / 8));
        }
        cursor_ += n;
        return n;
    }

    // The end itself is a valid target, after which Read returns 0. The cursor moves only once the
    // file has, so the two stay in step.
    bool Seek(int64_t frame) override {
        if (frame < 0 || frame > frames_) return false;
        if (std::fseek(f_, dataStart_ + long(frame * align_), SEEK_SET) != 0) return false;
        cursor_ = frame;
        return true;
    }

private:
    float Sample(const unsigned char* p) const {
        if (format_ == 3) {
            if (bits_ == 32) {
                // Copied rather than cast, because the bytes may not be aligned for a float.
                float v;
                std::memcpy(&v, p, 4);
                return Finite(v);
            }
            double v;
            std::memcpy(&v, p, 8);
            return Finite(float(v));
        }
        switch (bits_) {
            case 8:
                // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 about 0.992.
                return (float(p[0]) - 128.0f) / 128.0f;
            case 16:
                return float(int16_t(U16(p))) / 32768.0f;
            case 24:
                // Places the three bytes at the top of the word so that shifting back down extends
                // the sign: FF FF FF becomes -256 and then -1, not 16777215.
                return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) /
                       8388608.0f;
            default:
                return float(double(int32_t(U32(p))) / 2147483648.0);
        }
    }

    std::FILE* f_ = nullptr;
    int format_ = 1, bits_ = 16, fileChannels_ = 1, align_ = 2;
    long dataStart_ = 0;
    int64_t cursor_ = 0;
    std::vector<unsigned char> raw_;
};

}  // namespace

// Chooses the decoder by the file's first bytes, not by its extension. On failure the result is
// null and the reason goes to problem, which may itself be null.
std::unique_ptr<Decoder> OpenDecoder(const std::string& path, std::string* problem) {
    std::string why;
    auto fail = [&](std::string text) -> std::unique_ptr<Decoder> {
        if (problem) *problem = std::move(text);
        return nullptr;
    };
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("file not found");
    unsigned char magic[12] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, f);
    if (got >= 4 && std::memcmp(magic, "OggS", 4) == 0) {
        // stb_vorbis opens the file again by path, so this handle is no longer needed.
        std::fclose(f);
        int error = 0;
        stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
        if (!v) return fail("a damaged or unsupported Ogg Vorbis file");
        auto d = std::make_unique<VorbisDecoder>(v);
        // Returning here destroys the decoder, which closes the stb_vorbis handle.
        if (d->frequency() < 1000 || d->fileChannels_ < 1) return fail("a damaged Ogg Vorbis file");
        return d;
    }
    // The form type at byte 8 is compared too, since other formats also begin with RIFF.
    if (got == 12 && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
        auto d = std::make_unique<WavDecoder>();
        if (!d->Open(f, why)) return fail(why);  // the decoder closes the file
        return d;
    }
    std::fclose(f);
    return fail(got == 0 ? "an empty file" : "not an Ogg Vorbis or WAV file");
}

}  // namespace engine::audio
