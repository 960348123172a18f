// The catalog's sounds: the same seed gives the same sound, nothing clips, one-shots start and end at
// rest, loops repeat without a click, Ogg files decode to the rendered length, and the committed
// assets and their index match the catalog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "soundgen/catalog.h"
#include "soundgen/measure.h"

namespace soundgen {
namespace {

namespace fs = std::filesystem;

// Rendered at a low rate: the same code paths at a fraction of the cost.
constexpr double kTestRate = 8000;

const SoundDef& Sound(const std::string& file) {
    const SoundDef* s = FindSound(file);
    if (!s) throw std::runtime_error("no such sound in the catalog: " + file);
    return *s;
}

float Peak(const Clip& c) {
    float peak = 0;
    for (float x : c.audio.l) peak = std::max(peak, std::fabs(x));
    for (float x : c.audio.r) peak = std::max(peak, std::fabs(x));
    return peak;
}

// Each sound rendered once for all the tests that read it.
const Clip& Rendered(const std::string& file) {
    static std::map<std::string, Clip> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, Render(Sound(file), kTestRate)).first;
    return it->second;
}

class RenderedSoundTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RenderedSoundTest, IsTheSameFromTheSameSeedAndOtherFromAnother) {
    const SoundDef& s = Sound(GetParam());
    const Clip& a = Rendered(GetParam());
    Clip b = Render(s, kTestRate), other = Render(s, kTestRate, kBaseSeed + 1);
    ASSERT_GT(a.frames(), 0u);
    EXPECT_EQ(a.audio.l, b.audio.l);
    EXPECT_EQ(a.audio.r, b.audio.r);
    EXPECT_NE(a.audio.l, other.audio.l);
}

TEST_P(RenderedSoundTest, StaysUnderFullScaleAndJoinsCleanly) {
    const SoundDef& s = Sound(GetParam());
    const Clip& c = Rendered(GetParam());
    float peak = Peak(c);
    EXPECT_GT(peak, DbToGain(-20));
    EXPECT_LT(peak, DbToGain(-0.3));
    if (s.loop) {
        EXPECT_TRUE(SeamIsClean(c.audio.l)) << "seam ratio " << SeamRatio(c.audio.l);
        if (c.stereo()) {
            EXPECT_TRUE(SeamIsClean(c.audio.r)) << "seam ratio " << SeamRatio(c.audio.r);
        }
    } else {
        // A one-shot that starts or stops on a non-zero sample clicks where it is cut.
        for (const Mono* ch : {&c.audio.l, &c.audio.r}) {
            if (ch->empty()) continue;
            EXPECT_LT(std::fabs(ch->front()), 1e-3f * peak);
            EXPECT_LT(std::fabs(ch->back()), 1e-3f * peak);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, RenderedSoundTest,
                         ::testing::Values("audio/music/Level5.ogg", "audio/enemy/EnemyLoop2.wav",
                                           "audio/footsteps/Wood2.ogg", "audio/effects/ItemGet1.ogg", "audio/effects/Death.ogg",
                                           "audio/ui/Move.ogg", "audio/calls/BirdTrill.ogg"),
                         [](const auto& info) {
                             std::string name = fs::path(info.param).stem().string();
                             return fs::path(info.param).parent_path().filename().string() + "_" + name;
                         });

// The game finds each sound under assets/ by the catalog's file name; the index names them all.
TEST(SoundAssets, EveryCatalogSoundIsCommittedAndIndexed) {
    fs::path assets = GW_TEST_ASSETS_DIR;
    std::ifstream in(assets / "audio" / "sounds.json");
    ASSERT_TRUE(in) << "assets/audio/sounds.json is missing";
    nlohmann::json index = nlohmann::json::parse(in);
    std::set<std::string> indexed;
    for (const auto& s : index.at("sounds")) {
        indexed.insert(s.at("file").get<std::string>());
        EXPECT_FALSE(s.at("purpose").get<std::string>().empty());
    }
    std::set<std::string> files;
    for (const SoundDef& s : Catalog()) {
        EXPECT_TRUE(files.insert(s.file).second) << s.file << " is listed twice";
        EXPECT_TRUE(fs::is_regular_file(assets / s.file)) << s.file << " is not in assets (run `make sounds`)";
        EXPECT_TRUE(indexed.count(s.file)) << s.file << " is not in sounds.json";
    }
    EXPECT_EQ(indexed, files);
}

// A loop written as Ogg Vorbis comes back through the game's decoder at its exact length, with its
// seam continuous to within the codec's own error, and a one-shot keeps its length too.
TEST(SoundFiles, OggDecodesToTheRenderedLengthAndKeepsTheSeam) {
    if (!CanWriteOgg()) GTEST_SKIP() << "built without the Ogg Vorbis encoder";
    fs::path dir = fs::temp_directory_path() / ("soundgen_ogg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    for (const char* file : {"audio/enemy/EnemyLoop2.wav", "audio/footsteps/Grass1.ogg"}) {
        const SoundDef& s = Sound(file);
        Clip rendered = Render(s, 22050), back;
        std::string error;
        fs::path path = dir / fs::path(file).filename().replace_extension(".ogg");
        ASSERT_TRUE(WriteOgg(path.string(), rendered, s.loop, 0.2f, 1, error)) << error;
        ASSERT_TRUE(ReadOgg(path.string(), back, error)) << error;
        EXPECT_EQ(back.frames(), rendered.frames()) << file;
        EXPECT_EQ(back.stereo(), rendered.stereo()) << file;
        EXPECT_EQ(back.rate, 22050) << file;
        if (s.loop) {
            EXPECT_LT(CodecSeamStep(rendered.audio.l, back.audio.l), 0.02) << file;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// The WAV header describes the samples that follow, for one channel and for two.
TEST(SoundFiles, WavHeaderMatchesItsSamples) {
    fs::path dir = fs::temp_directory_path() / ("soundgen_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    for (bool stereo : {false, true}) {
        Clip clip;
        clip.rate = 22050;
        clip.audio.l = {0.0f, 0.5f, -0.5f, 1.5f, -1.0f};
        if (stereo) clip.audio.r = {0.25f, 0.0f, 0.0f, 0.0f, 0.0f};
        std::string error;
        fs::path path = dir / (stereo ? "two.wav" : "one.wav");
        ASSERT_TRUE(WriteWav(path.string(), clip, error)) << error;
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::uint32_t channels = stereo ? 2 : 1, data = 5 * 2 * channels;
        ASSERT_EQ(bytes.size(), 44 + data);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(Le(bytes, 4, 4), 36 + data);
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Le(bytes, 22, 2), channels);
        EXPECT_EQ(Le(bytes, 24, 4), 22050u);
        EXPECT_EQ(Le(bytes, 28, 4), 22050u * 2 * channels);
        EXPECT_EQ(Le(bytes, 34, 2), 16u);
        EXPECT_EQ(bytes.substr(36, 4), "data");
        EXPECT_EQ(Le(bytes, 40, 4), data);
        // Samples: 0.5 of full scale, and values past full scale held at it.
        EXPECT_EQ(static_cast<std::int16_t>(Le(bytes, 44 + 2 * channels, 2)), 16384);
        EXPECT_EQ(static_cast<std::int16_t>(Le(bytes, 44 + 6 * channels, 2)), 32767);
        if (stereo) {
            EXPECT_EQ(static_cast<std::int16_t>(Le(bytes, 46, 2)), 8192);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace soundgen
