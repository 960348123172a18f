// Writing sounds as 16-bit WAV or Ogg Vorbis, and reading Ogg back (through the decoder the game uses).
#pragma once

#include <cstdint>
#include <string>

#include "soundgen/dsp.h"

namespace soundgen {

// A finished sound: one channel (`audio.r` empty) or two.
struct Clip {
    double rate = 44100;
    Stereo audio;
    bool stereo() const { return !audio.r.empty(); }
    std::size_t frames() const { return audio.l.size(); }
};

// Each returns false and fills `error` when the file cannot be written or read.
bool WriteWav(const std::string& path, const Clip& clip, std::string& error);
// Quality from -0.1 (smallest) to 1 (best); `serial` names the Ogg stream, so that the same clip
// always gives the same file. A `loop` is encoded with its own start following its end, and the
// stream is cut back to the clip's length: the encoder never sees the loop fall into silence, so
// the decoded end runs on into the decoded start as the rendered one does.
bool WriteOgg(const std::string& path, const Clip& clip, bool loop, float quality, std::uint32_t serial, std::string& error);
bool ReadOgg(const std::string& path, Clip& clip, std::string& error);

// Whether this build can write Ogg Vorbis (the encoder library was found).
bool CanWriteOgg();

}  // namespace soundgen
