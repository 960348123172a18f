// Writing sounds as 16-bit WAV or Ogg Vorbis, and reading Ogg back (through the decoder the game uses).
#include "soundgen/audio_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#if GW_SOUNDGEN_OGG
#include <vorbis/vorbisenc.h>
#endif
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace soundgen {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Closes the file on every way out of the caller. A failed fopen gives a null File, for which
// unique_ptr calls no deleter, so callers need only test it.
File Open(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode), &std::fclose); }

// Writes the low `bytes` bytes, lowest first, whatever the byte order of the machine: 44100
// (0xAC44) in four bytes becomes 44 AC 00 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Clamping comes first, since a sample beyond full scale would otherwise wrap to the opposite
// sign. The scale is symmetric: 1 gives 32767, -1 gives -32767, and -32768 is never produced.
std::int16_t ToPcm(float x) { return static_cast<std::int16_t>(std::lrint(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

// Builds the whole file in memory and writes it in one go. The right channel is read by the left
// one's frame count, so both must be equally long.
bool WriteWav(const std::string& path, const Clip& clip, std::string& error) {
    int channels = clip.stereo() ? 2 : 1;
    std::uint32_t rate = static_cast<std::uint32_t>(clip.rate), dataBytes = static_cast<std::uint32_t>(clip.frames() * channels * 2);
    std::string out;
    out += "RIFF";
    // The RIFF size counts everything after its own field: 36 header bytes and the data. One
    // second of mono at 22050 Hz has 44100 data bytes, so 44136 is stored here.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * channels * 2, 4);
    PutLe(out, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        PutLe(out, static_cast<std::uint16_t>(ToPcm(clip.audio.l[i])), 2);
        if (channels == 2) PutLe(out, static_cast<std::uint16_t>(ToPcm(clip.audio.r[i])), 2);
    }
    File file = Open(path, "wb");
    if (!file || std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

// The macro must be defined, as 0 or 1: an #if would take a missing one for 0, but this expression
// would not compile.
bool CanWriteOgg() { return GW_SOUNDGEN_OGG != 0; }

#if GW_SOUNDGEN_OGG
bool WriteOgg(const std::string& path, const Clip& clip, bool loop, float quality, std::uint32_t serial, std::string& error) {
    File file = Open(path, "wb");
    if (!file) {
        error = path + ": cannot be written";
        return false;
    }
    int channels = clip.stereo() ? 2 : 1;
    vorbis_info info;
    vorbis_info_init(&info);
    // Only `info` exists at this point, so it is all the failure path has to clear.
    if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(clip.rate), quality) != 0) {
        vorbis_info_clear(&info);
        error = path + ": the encoder refuses these settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask keeps the serial non-negative as an int, so serials that differ only in the top bit
    // name the same stream.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7FFFFFFF));

    bool ok = true;
    // A failed write latches `ok` to false and later pages are skipped. Encoding still runs to its
    // end, so the cleanup below is reached and the error is reported once.
    auto write = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file.get()) == static_cast<std::size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file.get()) == static_cast<std::size_t>(page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    // Vorbis needs these three header packets first and in this order. The flush after them ends
    // their page, because audio must begin on a new one.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) write(page);

    // The frames fed to the encoder: the clip, then (for a loop) its first frames again.
    constexpr std::size_t kChunk = 4096, kLoopLead = 8192;
    // A loop of 100000 frames is fed as 108192, and index 100005 reads frame 5 again. The min
    // keeps a clip shorter than the lead from being read past its end.
    std::size_t frames = clip.frames(), fed = frames + (loop ? std::min(kLoopLead, frames) : 0);
    auto sample = [&](const Mono& channel, std::size_t i) { return channel[i < frames ? i : i - frames]; };
    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        std::size_t n = std::min(kChunk, fed - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = sample(clip.audio.l, done + i);
                if (channels == 2) buffer[1][i] = sample(clip.audio.r, done + i);
            }
            done += n;
        }
        // Once all frames are fed, n is 0, which tells libvorbis that the input has ended and
        // makes it release the blocks it still holds. The buffer must be filled before this call.
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        while (!ended && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (!ended && vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                // The first packet to reach the clip's end closes the stream there: decoders trim
                // the last page to its granule position.
                if (packet.granulepos >= static_cast<ogg_int64_t>(frames)) {
                    packet.granulepos = static_cast<ogg_int64_t>(frames);
                    packet.e_o_s = 1;
                }
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) write(page);
                if (packet.e_o_s) {
                    while (ogg_stream_flush(&stream, &page) != 0) write(page);
                    ended = true;
                }
            }
        }
        // Reached when the input has ended and no packet got to the clip's last frame: whatever is
        // still queued is written out, and the loop stops.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) write(page);
            ended = true;
        }
    }
    // The encoder state refers to `info`, so the block and the state are cleared before it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) error = path + ": cannot be written";
    return ok;
}
#else
// Has the same signature as the real encoder, so callers build either way and get the reason as an
// ordinary error.
bool WriteOgg(const std::string& path, const Clip&, bool, float, std::uint32_t, std::string& error) {
    error = path + ": this build has no Ogg Vorbis encoder (install libvorbis-dev)";
    return false;
}
#endif

bool ReadOgg(const std::string& path, Clip& clip, std::string& error) {
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &code, nullptr);
    if (!vorbis) {
        error = path + ": not a readable Ogg Vorbis file (code " + std::to_string(code) + ")";
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    int channels = std::min(info.channels, 2);
    // The clip is reset only after the file has opened, so a failed open leaves the caller's clip
    // as it was.
    clip = Clip{};
    clip.rate = info.sample_rate;
    std::vector<float> buffer(4096 * static_cast<std::size_t>(channels));
    for (;;) {
        // The size is passed in floats, but the result counts frames per channel: a stereo buffer
        // of 8192 floats yields up to 4096 frames. That is why the loop steps by `channels`. Zero
        // means the end of the stream.
        int got = stb_vorbis_get_samples_float_interleaved(vorbis, channels, buffer.data(), static_cast<int>(buffer.size()));
        if (got <= 0) break;
        for (int i = 0; i < got; ++i) {
            clip.audio.l.push_back(buffer[static_cast<std::size_t>(i * channels)]);
            if (channels == 2) clip.audio.r.push_back(buffer[static_cast<std::size_t>(i * channels + 1)]);
        }
    }
    stb_vorbis_close(vorbis);
    return true;
}

}  // namespace soundgen
