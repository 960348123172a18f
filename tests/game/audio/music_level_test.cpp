// Level music: one current music, the surviving music that wins over a newly loaded one, the volume
// restore after loads, the fade out through the end snapshot on scaled time, MusicaFinale's clip swap
// and FadeToAudioSnapshot; heard through the capture.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/type.h"
#include "game/audio/FadeToAudioSnapshot.h"
#include "game/audio/MusicLevel.h"
#include "game/audio/MusicaFinale.h"
#include "game/flow/GameManager.h"
#include "tests/game/audio/sound_fixture.h"

using namespace engine;
using game::MusicLevel;

namespace {

// A level-end component's stand-in: what UnloadLevel reads is its float "Seconds".
class TimedEnd : public Component {
public:
    float Seconds = 0;
    static void Describe(TypeBuilder<TimedEnd>& t) { ENGINE_FIELD(t, Seconds); }
};

std::string MusicScene(const std::string& clip, bool survive, const std::string& extra = "") {
    return R"({"objects": [{"name": "Holder", "children": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": ")" + clip + R"(", "loop": true, "volume": 0.8, "spatialBlend": 0.25,
         "outputAudioMixerGroup": {"mixer": "audio/master.mixer.json", "group": "Music"}},
        {"type": "MusicLevel", "isDontDestroy": )" + (survive ? std::string("true") : std::string("false")) +
           R"(, "EndLevel": {"mixer": "audio/master.mixer.json", "snapshot": "MusicOut"}}]}]})" + extra + "]}";
}

class MusicLevelTest : public test::SoundTest {
protected:
    // Loads a scene whose music survives loads, and has it play a constant level instead of its file.
    MusicLevel* LoadSurvivor(float level = 0.5f) {
        LoadSceneText("First", MusicScene("audio/music/Level1.ogg", true));
        MusicLevel* music = MusicLevel::I();
        EXPECT_NE(music, nullptr);
        music->Source()->clip = Dc(60, level);
        music->Source()->Play();
        return music;
    }
    double MusicOutGain(double volume) const { return volume * DbToGain(-80); }
};

TEST_F(MusicLevelTest, RegistersDetachedWithItsStartingValues) {
    LoadSceneText("First", MusicScene("audio/music/Level1.ogg", false));
    MusicLevel* music = MusicLevel::I();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->transform().parent(), nullptr);  // a root object now
    EXPECT_FLOAT_EQ(music->StartVolume(), 0.8f);
    EXPECT_FLOAT_EQ(music->StartSpatial(), 0.25f);
    EXPECT_TRUE(music->Source()->isPlaying());
}

TEST_F(MusicLevelTest, TheSurvivingMusicWinsOverTheOneOfANewlyLoadedScene) {
    MusicLevel* survivor = LoadSurvivor();
    Ref<MusicLevel> kept = survivor;
    Run(0.5);
    // The next scene holds its own music (a real file, loud and varied): it is destroyed at creation.
    LoadSceneText("Second", MusicScene("audio/music/Level2.ogg", false, R"(, {"name": "Marker"})"));
    ASSERT_NE(Find("Marker"), nullptr);
    EXPECT_EQ(Find("Music"), &kept->gameObject());
    EXPECT_EQ(MusicLevel::I(), kept.get());
    std::vector<MusicLevel*> all = FindObjectsOfType<MusicLevel>(true);
    EXPECT_EQ(all.size(), 1u);
    const double t = Now();
    Run(1);
    // Only the survivor's constant level is heard (0.5 at 0.8 volume).
    EXPECT_NEAR(heard().Rms(0, t + 0.05, Now()), 0.4, 1e-3);
    EXPECT_NEAR(heard().Peak(t + 0.05, Now()), 0.4, 1e-3);
}

TEST_F(MusicLevelTest, EverySceneLoadRestoresTheStartingVolumeWithinThreeTenths) {
    MusicLevel* music = LoadSurvivor();
    music->Source()->volume = 0.1f;
    LoadSceneText("Second", R"({"objects": []})");
    Run(MusicLevel::kRestoreSeconds + 2 * kFrame);
    EXPECT_FLOAT_EQ(music->Source()->volume, 0.8f);
    // An unloading music is left alone (a scene added beside the one it now belongs to).
    music->Unload(10);
    music->Source()->volume = 0.1f;
    SceneManager::AddSceneSource("Beside", R"({"objects": []})");
    SceneManager::LoadScene("Beside", LoadSceneMode::Additive);
    Run(0.5);
    ASSERT_EQ(FindObjectsOfType<MusicLevel>().size(), 1u);
    EXPECT_FLOAT_EQ(music->Source()->volume, 0.1f);
}

struct UnloadCase {
    const char* name;
    float seconds;
};
class UnloadTest : public MusicLevelTest, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(UnloadTest, TheMixerReachesTheEndSnapshotAndTheSourceStopsAfterTheScaledWait) {
    const float seconds = GetParam().seconds;
    ENGINE_REGISTER(TimedEnd);
    LoadSceneText("First", MusicScene("audio/music/Level1.ogg", false));
    MusicLevel* music = MusicLevel::I();
    music->Source()->clip = Dc(60);
    music->Source()->Play();
    Run(0.2);
    auto* end = CreateGameObject("LevelEnd")->AddComponent<TimedEnd>();
    end->Seconds = seconds;
    InvokeOperation(music->id(), "UnloadLevel", EventArg(end->id()));
    EXPECT_EQ(MusicLevel::I(), nullptr);
    EXPECT_EQ(mixer->targetSnapshot(), mixer->FindSnapshot("MusicOut").index());
    // The source plays through the wait and stops with the frame that ends it (0 s: the next frame).
    const int frames = int(std::lround(seconds / kFrame));
    if (frames > 0) {
        Step(kFrame, frames - 1);
        EXPECT_TRUE(music->Source()->isPlaying()) << "stopped before the wait was over";
        Step(kFrame, 2);
    } else {
        Step(kFrame, 1);
    }
    EXPECT_FALSE(music->Source()->isPlaying());
    EXPECT_NEAR(mixer->ParameterValue("MusicMix"), -80, 1e-3);
    // A second request is ignored (the source is not started or stopped again).
    music->Source()->Play();
    music->Unload(0);
    Step(kFrame, 2);
    EXPECT_TRUE(music->Source()->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Seconds, UnloadTest, ::testing::Values(UnloadCase{"AtOnce", 0}, UnloadCase{"TwoSeconds", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicLevelTest, TheWaitBeforeStoppingStandsStillWhilePausedWhileTheMixerFadesOn) {
    LoadSceneText("First", MusicScene("audio/music/Level1.ogg", false));
    MusicLevel* music = MusicLevel::I();
    music->Source()->clip = Dc(60);
    music->Source()->Play();
    Run(0.2);
    music->Unload(1);
    Time::SetTimeScale(0);
    Run(3);
    EXPECT_TRUE(music->Source()->isPlaying());
    // The snapshot runs on real time: the music is already silent while the source still plays.
    EXPECT_LT(heard().Rms(0, Now() - 0.5, Now()), 1e-4);
    Time::SetTimeScale(1);
    Run(1 + 2 * kFrame);
    EXPECT_FALSE(music->Source()->isPlaying());
}

TEST_F(MusicLevelTest, AnUnloadedSurvivorGoesWithTheNextSceneChangeEvenMidFade) {
    MusicLevel* music = LoadSurvivor();
    Ref<GameObject> object = &music->gameObject();
    LoadSceneText("Second", R"({"objects": []})");
    ASSERT_TRUE(object);
    music->Unload(10);
    EXPECT_EQ(object->scene(), &SceneManager::GetActiveScene());
    LoadSceneText("Third", R"({"objects": []})");
    EXPECT_FALSE(object);
    // With it gone, a newly loaded music registers.
    LoadSceneText("Fourth", MusicScene("audio/music/Level2.ogg", false));
    EXPECT_NE(MusicLevel::I(), nullptr);
}

TEST_F(MusicLevelTest, TheGameManagersUnloadingNoticeFadesTheMusic) {
    GameObject* manager = CreateGameObject("GameManager");
    auto* gm = manager->AddComponent<game::GameManager>();
    ASSERT_EQ(game::GameManager::Instance(), gm);
    MusicLevel* music = LoadSurvivor();
    Run(0.2);
    gm->OnUnloadingLevel.Invoke(game::GameManager::FADE_DURATION);
    EXPECT_TRUE(music->unloaded());
    Run(game::GameManager::FADE_DURATION / 2);
    // Half-way in decibels: -40 dB of the 0.4 heard.
    EXPECT_NEAR(20 * std::log10(heard().Rms(0, Now() - kFrame, Now()) / 0.4), -40, 2);
    Run(game::GameManager::FADE_DURATION / 2 + 2 * kFrame);
    EXPECT_FALSE(music->Source()->isPlaying());
}

TEST_F(MusicLevelTest, TheFinaleHandsItsSourceTheMenuMusicAfterOnePlayThrough) {
    GameObject* go = CreateGameObject("Finale");
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Dc(1.5);
    auto* finale = go->AddComponent<game::MusicaFinale>();
    finale->aSource = source;
    auto menu = Dc(4, 0.25f);
    finale->menuMusic = menu;
    go->SetActive(true);
    Run(1.5 - 2 * kFrame);
    EXPECT_NE(source->clip, menu);
    Run(3 * kFrame);
    EXPECT_EQ(source->clip, menu);
    // Only the clip changes: the menu music is not started.
    Run(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(heard().Peak(Now() - 0.4, Now()), 1e-6);
}

TEST_F(MusicLevelTest, ASnapshotFadeRunsEachTimeItsObjectBecomesActive) {
    mixer->FindSnapshot("Pause").TransitionTo(0);
    GameObject* go = CreateGameObject("BackToNormal");
    go->SetActive(false);
    auto* fade = go->AddComponent<game::FadeToAudioSnapshot>();
    fade->Snapshot = mixer->FindSnapshot("Normal");
    fade->Seconds = 1;
    go->SetActive(true);
    Run(1 + 2 * kFrame);
    EXPECT_NEAR(mixer->ParameterValue("MusicMix"), 0, 1e-3);
    mixer->FindSnapshot("Pause").TransitionTo(0);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(mixer->targetSnapshot(), mixer->FindSnapshot("Normal").index());
}

// A clip that cannot be read, as music and as an emitter's call: one warning naming the file, silence,
// and the game goes on.
struct BadClipCase {
    const char* name;
    const char* file;
};
class BadClipTest : public MusicLevelTest, public ::testing::WithParamInterface<BadClipCase> {};

TEST_P(BadClipTest, OneWarningNamingTheFileAndSilence) {
    const std::string file = GetParam().file;
    assets::ClearCache();
    test::LogCapture warnings(LogLevel::Warning);
    const std::string birds = R"(, {"name": "Birds", "components": [{"type": "AudioSource", "playOnAwake": false},
        {"type": "AudioTori", "clips": [")" + file + R"("]}, {"type": "PlayRandomClipLoop", "clips": [")" + file + R"("]}]})";
    LoadSceneText("Broken", MusicScene(file, false, birds));
    ASSERT_NE(MusicLevel::I(), nullptr);
    Run(2);
    int naming = 0;
    for (const std::string& line : warnings.Texts()) naming += line.find(file) != std::string::npos;
    EXPECT_EQ(naming, 1) << ::testing::PrintToString(warnings.Texts());
    EXPECT_EQ(warnings.Texts().size(), 1u) << ::testing::PrintToString(warnings.Texts());
    EXPECT_LT(heard().Peak(), 1e-6);
    EXPECT_TRUE(heard().AllFinite());
    MusicLevel::I()->Unload(0);
    Run(0.1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadClipTest,
                         ::testing::Values(BadClipCase{"Missing", "audio/music/NoSuchPiece.ogg"},
                                           BadClipCase{"NotSound", "scenes/EmptyScene.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
