// Sound clips from files: WAV encodings, Ogg Vorbis, streaming, sources configured by scene files, and
// files that are missing or damaged.
//
// tests/assets/audio/tone_mono.ogg is 0.5 s of a 440 Hz sine at half scale (mono, 22050 Hz);
// tone_stereo.ogg the same with 440 Hz on the left and 660 Hz on the right (stereo, 44100 Hz); both
// encoded with oggenc -q 3, with 200-sample fades at either end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/register.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "tests/support/audio_capture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sixty of these steps make one second of mixed sound, so Step(kFrame, 90) stands for 1.5 s.
constexpr double kFrame = 1.0 / 60;

// A fresh assets directory per test, with the two Ogg fixtures copied in.
std::string FreshAssets() {
    // Parameterised tests have a slash in their name, as in ReadsTheSamplesBack/Pcm8. It is turned
    // into an underscore below so that the name stays one directory level.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    fs::path dir = fs::temp_directory_path() / ("gw-clips-" + std::to_string(::getpid()));
    for (char c : name) dir += (c == '/' ? '_' : c);
    // A directory left behind under the same process id has to go first: copy_file without options
    // fails when the target exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "audio");
    for (const char* f : {"tone_mono.ogg", "tone_stereo.ogg"})
        fs::copy_file(fs::path(GW_TEST_FIXTURES_DIR) / "audio" / f, dir / "audio" / f);
    return dir.string();
}

// Appends the low bytes of v, least significant first, as RIFF files store numbers: Put(out,
// 0xFFFE, 2) adds FE then FF. Higher bytes are dropped, which also makes it work for negative
// samples converted to uint64_t.
void Put(std::vector<unsigned char>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back((unsigned char)(v >> (8 * i)));
}

// The cases fill this by position, so the order of the fields matters: {3, 64} is 64-bit float,
// mono, at 8000 Hz.
struct WavFormat {
    int format = 1;  // 1 PCM, 3 float
    int bits = 16;
    int channels = 1;
    int rate = 8000;
    bool extensible = false;  // the format code inside a WAVE_FORMAT_EXTENSIBLE chunk
    bool listFirst = false;   // an unrelated chunk before the format
};

// Builds the sample data and the format chunk first, then wraps them, since each chunk header
// needs the size of what follows. Samples are interleaved, and nothing is checked against the
// format, which lets the bad-file cases ask for formats that make no sense.
std::vector<unsigned char> Wav(const WavFormat& w, const std::vector<double>& samples) {
    std::vector<unsigned char> data;
    for (double v : samples) {
        // The float encodings copy the bit pattern, so a value that fits the type comes back
        // exactly.
        if (w.format == 3 && w.bits == 32) {
            float f = float(v);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            Put(data, u, 4);
        } else if (w.format == 3) {
            uint64_t u;
            std::memcpy(&u, &v, 8);
            Put(data, u, 8);
        } else if (w.bits == 8) {
            // 8-bit WAV samples are unsigned around 128: -1.0 becomes 1, 0.0 becomes 128 and 0.5
            // becomes 192.
            Put(data, uint64_t(std::lround(v * 127 + 128)), 1);
        } else {
            // The largest positive value of the width, 32767 for 16 bits. Full scale is then
            // symmetric: -1.0 is written as -32767, and 1.0 would not overflow.
            const double scale = std::ldexp(1.0, w.bits - 1) - 1;
            // Going through int64_t keeps the two's complement bits of a negative sample, so
            // -32767 is stored as 01 80.
            Put(data, uint64_t(int64_t(std::llround(v * scale))), w.bits / 8);
        }
    }
    std::vector<unsigned char> fmt;
    // Bytes in one frame across the channels: 6 for 24-bit stereo, 12 for six 16-bit channels.
    const int align = w.channels * w.bits / 8;
    // An extensible chunk carries only a marker here; the real format code follows in the
    // extension.
    Put(fmt, w.extensible ? 0xFFFE : w.format, 2);
    Put(fmt, w.channels, 2);
    Put(fmt, w.rate, 4);
    Put(fmt, uint64_t(w.rate) * align, 4);
    Put(fmt, align, 2);
    Put(fmt, w.bits, 2);
    if (w.extensible) {
        // The size of the extension counts the bytes after it: 2 for the valid bits, 4 for the
        // channel mask, and 16 for the sub-format, which starts with the format code.
        Put(fmt, 22, 2);
        Put(fmt, w.bits, 2);
        Put(fmt, 0, 4);
        Put(fmt, w.format, 2);
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    std::vector<unsigned char> body = {'W', 'A', 'V', 'E'};
    if (w.listFirst) {
        for (char c : std::string("LIST")) body.push_back((unsigned char)c);
        // The chunk declares 3 bytes but takes up 4. A reader that moves on by the declared size
        // alone lands on the pad byte and misses the format chunk.
        Put(body, 3, 4);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    for (char c : std::string("fmt ")) body.push_back((unsigned char)c);
    Put(body, fmt.size(), 4);
    body.insert(body.end(), fmt.begin(), fmt.end());
    for (char c : std::string("data")) body.push_back((unsigned char)c);
    Put(body, data.size(), 4);
    body.insert(body.end(), data.begin(), data.end());
    std::vector<unsigned char> file = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header but includes the WAVE tag, which is already
    // at the front of the body.
    Put(file, body.size(), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Runs the engine on a private assets directory with an audio module that records its mix. Tests
// write files with Write, load or play them, step the clock and examine the result through Heard.
class ClipTest : public test::EngineTest {
protected:
    // The directory is made while the base class is being constructed, so it exists before the
    // engine is given its path.
    ClipTest() : test::EngineTest(FreshAssets()) {
        RegisterEngineTypes();
        // Cases reuse relative names such as audio/x.wav with different contents, so a clip cached
        // by an earlier case must not be found.
        assets::ClearCache();
        audio = engine_->AddModule(std::make_unique<AudioModule>());
        audio->StartCapture();
    }
    ~ClipTest() override {
        assets::ClearCache();
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(engine_->config().assetsDir, ec);
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the test loads it. The subdirectory must exist already; FreshAssets makes audio.
    void Write(const std::string& relative, const std::vector<unsigned char>& bytes) {
        std::ofstream(engine_->config().assetsDir + "/" + relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Everything captured since the last StartCapture, so time 0 in its windows is the start of
    // the capture.
    test::Heard Heard() const { return {audio->capturedSamples(), audio->sampleRate()}; }

    AudioModule* audio = nullptr;
};

// ---- WAV

struct WavCase {
    const char* name;
    WavFormat format;
    double tolerance;  // the encoding's quantisation
};

class WavDecodeTest : public ClipTest, public ::testing::WithParamInterface<WavCase> {};

// Writes known samples in one encoding and checks that the loaded clip gives back the same values,
// rate and frame count.
TEST_P(WavDecodeTest, ReadsTheSamplesBack) {
    const WavCase& c = GetParam();
    // These values are exact in binary floating point, which is why the float cases can demand a
    // tolerance of 0. They cover both signs, silence and negative full scale.
    const std::vector<double> frames = {0.5, -0.25, 0.0, 0.75, -1.0, 0.125};
    std::vector<double> samples;
    for (double v : frames)
        for (int ch = 0; ch < c.format.channels; ++ch) samples.push_back(ch ? -v / 2 : v);
    Write("audio/x.wav", Wav(c.format, samples));
    auto clip = LoadAsset<AudioClip>("audio/x.wav");
    ASSERT_TRUE(clip && clip->loaded());
    // Files with more than two channels are expected to be cut down to the first two.
    EXPECT_EQ(clip->channels(), std::min(c.format.channels, 2));
    EXPECT_EQ(clip->frequency(), c.format.rate);
    EXPECT_EQ(clip->frames(), int64_t(frames.size()));
    EXPECT_FLOAT_EQ(clip->length(), float(frames.size()) / float(c.format.rate));
    for (size_t i = 0; i < frames.size(); ++i) {
        // The stride is the clip's channel count and not the file's: the six-channel file is read
        // back with a stride of 2.
        EXPECT_NEAR(clip->data()[i * size_t(clip->channels())], frames[i], c.tolerance) << "frame " << i;
        if (clip->channels() == 2) {
            EXPECT_NEAR(clip->data()[i * 2 + 1], -frames[i] / 2, c.tolerance) << "frame " << i;
        }
    }
}

// Each tolerance is a little above one step of the encoding: 1/127 is about 0.008 against 0.01 for
// 8 bits, and 1/32767 about 0.00003 against 0.0001 for 16 bits.
INSTANTIATE_TEST_SUITE_P(Encodings, WavDecodeTest,
                         ::testing::Values(WavCase{"Pcm8", {1, 8}, 1.0 / 100}, WavCase{"Pcm16", {1, 16}, 1e-4},
                                           WavCase{"Pcm24Stereo", {1, 24, 2}, 1e-6},
                                           WavCase{"Pcm32", {1, 32, 1, 44100}, 1e-8},
                                           WavCase{"Float32Stereo", {3, 32, 2}, 0}, WavCase{"Float64", {3, 64}, 0},
                                           WavCase{"ExtensiblePcm16", {1, 16, 2, 22050, true}, 1e-4},
                                           WavCase{"ChunkBeforeFormat", {1, 16, 1, 8000, false, true}, 1e-4},
                                           WavCase{"SixChannelsKeepTheFirstTwo", {1, 16, 6}, 1e-4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Ogg Vorbis and streaming

struct OggCase {
    const char* file;
    int channels, rate;
};

class OggDecodeTest : public ClipTest, public ::testing::WithParamInterface<OggCase> {};

// Lossy coding rules out comparing samples, so this checks the format, the length and the loudness
// of each channel.
TEST_P(OggDecodeTest, DecodesTheTone) {
    const OggCase& c = GetParam();
    auto clip = LoadAsset<AudioClip>(c.file);
    ASSERT_TRUE(clip && clip->loaded());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    // The margin of 2 ms is about 44 frames at 22050 Hz.
    EXPECT_NEAR(clip->length(), 0.5, 2e-3);
    EXPECT_FALSE(clip->isStreamed());
    // A half-scale sine: RMS 0.5 / √2 on each side.
    for (int ch = 0; ch < c.channels; ++ch) {
        double sum = 0;
        // Only the middle half is measured, which keeps the fades out: of 11025 mono frames it
        // takes 2756 up to 8268, while the fades cover 200 at either end.
        const int64_t a = clip->frames() / 4, b = 3 * clip->frames() / 4;
        for (int64_t i = a; i < b; ++i) sum += std::pow(clip->data()[i * c.channels + ch], 2);
        EXPECT_NEAR(std::sqrt(sum / double(b - a)), 0.5 / std::sqrt(2.0), 0.01) << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OggDecodeTest,
                         ::testing::Values(OggCase{"audio/tone_mono.ogg", 1, 22050},
                                           OggCase{"audio/tone_stereo.ogg", 2, 44100}));

// The same file decoded whole and streamed sounds the same, at a pitch, looping, from a set time.
struct StreamCase {
    const char* file;
    bool loop;
    float pitch;
    float startAt;
};

class StreamTest : public ClipTest, public ::testing::WithParamInterface<StreamCase> {};

// Plays the clip decoded whole in pass 0 and streamed in pass 1, with the same settings and steps,
// then compares the two captures sample by sample.
TEST_P(StreamTest, SoundsLikeTheDecodedClip) {
    const StreamCase& c = GetParam();
    auto whole = LoadAsset<AudioClip>(c.file);
    auto streamed = AudioClip::LoadStreamed(c.file);
    ASSERT_TRUE(streamed->isStreamed() && streamed->loaded());
    EXPECT_EQ(streamed->frames(), whole->frames());

    std::vector<float> heard[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass needs a capture of its own, or the second would not line up with the first.
        audio->StartCapture();
        auto* s = CreateGameObject("Speaker")->AddComponent<AudioSource>();
        s->clip = pass ? streamed : whole;
        s->loop = c.loop;
        s->pitch = c.pitch;
        // The start time is set before Play, which is expected to begin there and not at zero.
        s->SetTime(c.startAt);
        s->Play();
        Step(kFrame, 20);
        // Twenty frames are a third of a second. At pitch 1.5 from 0.1 s the place is 0.6 s, which
        // wraps to 0.1 s; the cases that do not loop are still short of 0.5 s, so fmod leaves them
        // alone.
        EXPECT_NEAR(s->time(), std::fmod(c.startAt + 20 * kFrame * c.pitch, 0.5), 2e-3) << "pass " << pass;
        Step(kFrame, 70);
        // After 90 frames, 1.5 s, a clip of 0.5 s has ended at each pitch used here unless it
        // loops.
        EXPECT_EQ(s->isPlaying(), c.loop) << "pass " << pass;
        Destroy(&s->gameObject());
        // A step of no length after the destroy, so that the first speaker is gone before the next
        // pass begins.
        Step(0);
        heard[pass] = audio->capturedSamples();
    }
    // The loop below indexes both captures by the size of the first, so a mismatch must end the
    // test here.
    ASSERT_EQ(heard[0].size(), heard[1].size());
    double worst = 0;
    for (size_t i = 0; i < heard[0].size(); ++i) worst = std::max(worst, double(std::fabs(heard[0][i] - heard[1][i])));
    EXPECT_LT(worst, 1e-4);
    // Two silent captures would also be equal; this makes sure that the tone was heard.
    EXPECT_GT(test::Heard(heard[1], audio->sampleRate()).Rms(0, 0, 0.2), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Plays, StreamTest,
                         ::testing::Values(StreamCase{"audio/tone_stereo.ogg", false, 1, 0},
                                           StreamCase{"audio/tone_stereo.ogg", true, 1.5f, 0.1f},
                                           StreamCase{"audio/tone_mono.ogg", true, 0.75f, 0.3f},
                                           StreamCase{"audio/tone_mono.ogg", false, 1.25f, 0.05f}));

TEST_F(ClipTest, AStreamedLoopHasNoGapAtItsSeam) {
    // A constant level is unchanged by interpolation, so a sample below 0.5 can only come from a
    // gap or a fade at the seam.
    Write("audio/level.wav", Wav({1, 16, 1, 8000}, std::vector<double>(800, 0.5)));  // 0.1 s
    auto* s = CreateGameObject("Music")->AddComponent<AudioSource>();
    s->clip = AudioClip::LoadStreamed("audio/level.wav");
    s->loop = true;
    s->Play();
    Step(kFrame, 60);
    const std::vector<float>& out = audio->capturedSamples();
    // Starting at 1 makes an empty capture fail too, as 1 is not near 0.5.
    float lowest = 1;
    for (size_t i = 0; i < out.size(); ++i) lowest = std::min(lowest, out[i]);
    EXPECT_NEAR(lowest, 0.5f, 1e-4);  // ten rounds, never a dip
}

// ---- scene files

TEST_F(ClipTest, SceneFilesConfigureSourcesByFileName) {
    // One second at level 0.5; with the source's volume of 0.5 it should be heard at 0.25.
    Write("audio/hum.wav", Wav({1, 16, 1, 8000}, std::vector<double>(8000, 0.5)));
    LoadSceneText("Hall", R"({"objects": [
        {"name": "Hum", "components": [{"type": "AudioSource", "clip": "audio/hum.wav", "loop": true, "volume": 0.5}]},
        {"name": "Theme", "components": [{"type": "AudioSource", "clip": {"file": "audio/tone_stereo.ogg", "stream": true},
                                          "playOnAwake": false, "pitch": 2, "spatialBlend": 1, "minDistance": 3,
                                          "maxDistance": 40, "rolloffMode": 1}]}]})");
    AudioSource* hum = nullptr;
    AudioSource* t = nullptr;
    // Sorts the two root objects by name; whatever is not Hum is taken as Theme.
    for (GameObject* go : SceneManager::GetActiveScene().rootObjects())
        (go->name() == "Hum" ? hum : t) = go->GetComponent<AudioSource>();
    ASSERT_TRUE(hum && t);
    Step(kFrame, 90);
    EXPECT_TRUE(hum->isPlaying());
    // The level also shows that Theme stays silent, since its tone would add to the mix.
    EXPECT_NEAR(Heard().Rms(0, 1.0, 1.5), 0.25, 1e-3);  // looped past its one second

    EXPECT_FALSE(t->isPlaying());
    // The object form of the clip entry, with stream set, must give a streamed clip, while the
    // plain string form names just the file.
    ASSERT_TRUE(t->clip && t->clip->isStreamed());
    EXPECT_FLOAT_EQ(t->pitch, 2);
    EXPECT_EQ(t->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(t->maxDistance, 40);
}

// ---- bad files

struct BadCase {
    const char* name;
    const char* file;
    std::vector<unsigned char> bytes;  // nothing written when empty and `missing`
    // Tells a file that is not there from one that is there with no bytes, since both have an
    // empty list.
    bool missing;
    // A piece of text that the warning has to contain.
    const char* problem;
};

std::vector<unsigned char> BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Cuts a file short. A count above the size would pad with zeros instead, so n must stay below it.
std::vector<unsigned char> Truncated(std::vector<unsigned char> v, size_t n) {
    v.resize(n);
    return v;
}

class BadClipTest : public ClipTest, public ::testing::WithParamInterface<BadCase> {};

// Two sources in one scene name the same bad file. Loading must warn once in total, and playing
// the clip must be harmless and silent.
TEST_P(BadClipTest, OneWarningNamingTheFileAndSilence) {
    const BadCase& c = GetParam();
    if (!c.missing) Write(c.file, c.bytes);
    // The log capture has to exist before the scene loads, because the warning comes from loading.
    test::LogCapture log;
    const std::string scene = std::string(R"({"objects": [{"name": "Broken", "components": [)") +
                              R"({"type": "AudioSource", "clip": ")" + c.file + R"(", "loop": true}]},)" +
                              R"({"name": "Twin", "components": [{"type": "AudioSource", "clip": ")" + c.file +
                              R"("}]}]})";
    LoadSceneText("Broken", scene);
    ASSERT_EQ(log.CountAt(LogLevel::Warning), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
    const std::string line =
        std::find_if(log.lines.begin(), log.lines.end(), [](auto& l) { return l.level == LogLevel::Warning; })->text;
    EXPECT_NE(line.find(std::string("\"") + c.file + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;

    auto* s = FindObjectOfType<AudioSource>();
    // A bad file still gives a clip object, one that is not loaded and has no length, so the
    // source's clip is not null.
    ASSERT_TRUE(s && s->clip);
    EXPECT_FALSE(s->clip->loaded());
    EXPECT_EQ(s->clip->length(), 0);
    s->Play();
    s->PlayOneShot(s->clip);
    Step(kFrame, 10);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->activeVoiceCount(), 0);
    EXPECT_EQ(Heard().Peak(), 0);
    // Shows that the mixer ran: a peak of 0 would also come from an empty capture.
    EXPECT_GT(Heard().frames(), 0);
    // Asking for the file again must not repeat the warning.
    LoadAsset<AudioClip>(c.file);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
}

// 244 bytes: 44 of headers, then 100 samples of 2 bytes each. The cut files below are made from
// it.
const std::vector<unsigned char> kGoodWav = Wav({1, 16, 1, 8000}, std::vector<double>(100, 0.5));

// Cut at 30 bytes, the WAV keeps 10 of the 16 bytes in its format chunk; cut at 44, it keeps its
// headers and loses the samples. The compressed case has a format code that is neither 1 nor 3,
// and the last case a rate of 5 Hz.
INSTANTIATE_TEST_SUITE_P(
    Files, BadClipTest,
    ::testing::Values(
        BadCase{"Missing", "audio/nowhere.ogg", {}, true, "file not found"},
        BadCase{"Empty", "audio/empty.wav", {}, false, "an empty file"},
        BadCase{"NotSound", "audio/text.ogg", BytesOf("just some words, not a sound"), false, "not an Ogg Vorbis or WAV"},
        BadCase{"BrokenOgg", "audio/broken.ogg", BytesOf("OggS, then garbage where pages should be"), false,
                "Ogg Vorbis"},
        BadCase{"HeaderOnlyWav", "audio/header.wav", Truncated(kGoodWav, 30), false, "format chunk"},
        BadCase{"NoSoundData", "audio/nodata.wav", Truncated(kGoodWav, 44), false, "no sound"},
        BadCase{"CompressedWav", "audio/adpcm.wav", Wav({2, 4}, {}), false, "PCM or float"},
        BadCase{"ImpossibleRate", "audio/rate.wav", Wav({1, 16, 1, 5}, {0.5, 0.5}), false, "damaged format"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
