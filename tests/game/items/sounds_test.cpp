// The level's item and death sounds, heard through the mixer's capture: a clip chosen at random from
// its list, the death sound on its group with the mixer moving to the death snapshot, and back to the
// normal one when the level starts again.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_module.h"
#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "game/flow/GameManager.h"
#include "game/items/SoundsManager.h"
#include "tests/game/support/level_fixture.h"
#include "tests/support/audio_capture.h"

using namespace game;

namespace {

// A constant level, so the clip that played can be told by the level heard.
std::shared_ptr<engine::AudioClip> Dc(float level, double seconds = 0.1) {
    return engine::AudioClip::Create("dc", std::vector<float>(size_t(seconds * 48000), level), 1, 48000);
}

class SoundsTest : public test::LevelTest {
protected:
    void SetUp() override {
        engine::Random::InitState(99);
        LoadLevel(R"({"name": "Sounds", "components": [{"type": "AudioSource", "playOnAwake": false},
                    {"type": "SoundsManager", "deathMixerGroup": {"mixer": "audio/master.mixer.json", "group": "FX"},
                     "deathSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "MusicOut"}}]})");
        sounds = engine::Find("Sounds")->GetComponent<SoundsManager>();
        audio = &engine::AudioModule::Of(*engine_);
        audio->StartCapture();
    }
    // The level heard over the last 30 ms after playing for 50 ms, then the clip is left to end.
    double HeardLevel(const std::function<void()>& play) {
        play();
        Step(1.0 / 60.0, 3);
        const test::Heard h(audio->capturedSamples(), audio->sampleRate());
        const double level = h.Rms(0, h.seconds() - 0.03, h.seconds());
        Step(1.0 / 60.0, 6);
        return level;
    }
    SoundsManager* sounds = nullptr;
    engine::AudioModule* audio = nullptr;
};

struct SoundChoiceCase {
    const char* name;
    std::vector<float> levels;  // one clip per level
    bool lost;                  // the item-lost list rather than the item-get one
};

class SoundChoiceTest : public SoundsTest, public ::testing::WithParamInterface<SoundChoiceCase> {};

TEST_P(SoundChoiceTest, OneClipOfTheListPlaysEachTimeAndEachMayPlay) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (float l : GetParam().levels) clips.push_back(Dc(l));
    (GetParam().lost ? sounds->eyeLostSound : sounds->eyeGetSound) = clips;
    std::set<int> heard;
    for (int i = 0; i < 24; ++i) {
        const double level = HeardLevel([&] { GetParam().lost ? sounds->PlayEyeLost() : sounds->PlayEyeGet(); });
        heard.insert(int(std::lround(level * 10)));
    }
    std::set<int> expected;
    for (float l : GetParam().levels) expected.insert(int(std::lround(l * 10)));
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, SoundChoiceTest,
                         ::testing::Values(SoundChoiceCase{"one_get_clip", {0.3f}, false},
                                           SoundChoiceCase{"three_get_clips", {0.1f, 0.2f, 0.4f}, false},
                                           SoundChoiceCase{"two_lost_clips", {0.2f, 0.5f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundsTest, EmptyListsPlayNothing) {
    EXPECT_LT(HeardLevel([&] { sounds->PlayEyeGet(); }), 1e-6);
    EXPECT_LT(HeardLevel([&] { sounds->PlayEyeLost(); }), 1e-6);
}

TEST_F(SoundsTest, TheInventorysPickUpAndDeathAreHeardAndDeathMovesTheMixer) {
    sounds->eyeGetSound = {Dc(0.25f)};
    sounds->deathSound = Dc(0.35f, 1.0);
    auto* source = engine::Find("Sounds")->GetComponent<engine::AudioSource>();
    source->pitch = 1.5f;
    EXPECT_NEAR(HeardLevel([&] { inventory()->AddItem(ItemImage(1)); }), 0.25, 1e-3);
    const double death = HeardLevel([&] { inventory()->DeathScreen(); });
    EXPECT_EQ(source->pitch, 1.0f);
    EXPECT_EQ(source->outputAudioMixerGroup.name(), "FX");
    EXPECT_NEAR(death, 0.35, 0.01);
    auto mixer = engine::LoadAsset<engine::AudioMixer>("audio/master.mixer.json");
    EXPECT_EQ(mixer->targetSnapshot(), mixer->FindSnapshot("MusicOut").index());
    EXPECT_TRUE(mixer->isTransitioning());  // over 6 s
}

// Dying in a level the game manager loaded: the music and the beds sink into the death snapshot over
// 6 s of real time while the death plays, and the restarted level's start brings the normal mix back
// at once.
class DeathMixTest : public test::GameTest {
protected:
    void SetUp() override {
        BootToHome();
        const std::string sounds = R"({"name": "Sounds", "components": [{"type": "AudioSource", "playOnAwake": false},
            {"type": "SoundsManager", "deathMixerGroup": {"mixer": "audio/master.mixer.json", "group": "FX"},
             "deathSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "Death"}}]})";
        engine::SceneManager::AddSceneSource("DeathMixLevel", "{\"objects\": [" + test::LevelInterfaceObjects() + "," +
                                                                  test::kInventoryObject + "," + test::PlayerObject() + "," + sounds + "]}");
        gm = GameManager::Instance();
        gm->_gameScenes[0] = "DeathMixLevel";
        gm->LoadLevel(0);
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "DeathMixLevel" && !gm->loadingNextLevel; }, 10));
        Step(1.0 / 60.0);
        mixer = engine::LoadAsset<engine::AudioMixer>("audio/master.mixer.json");
    }
    float Music() const { return mixer->ParameterValue("MusicMix"); }
    float Beds() const { return mixer->ParameterValue("AmbienceMix"); }
    float Effects() const { return mixer->ParameterValue("FXMix"); }
    GameManager* gm = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer;
};

TEST_F(DeathMixTest, DeathSinksTheMusicAndTheRestartBringsItBack) {
    ASSERT_EQ(mixer->targetSnapshot(), mixer->FindSnapshot("Normal").index());
    EXPECT_EQ(Music(), 0.0f);
    InventoryManager::Instance()->DeathScreen();
    Step(1.0 / 60.0, 180);  // halfway
    EXPECT_EQ(mixer->targetSnapshot(), mixer->FindSnapshot("Death").index());
    EXPECT_LT(Music(), -1.0f);
    EXPECT_GT(Music(), -29.0f);
    EXPECT_EQ(Effects(), 0.0f);  // the death sound itself stays at full level

    int loads = 0;
    int token = engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene& s, engine::LoadSceneMode) {
        if (s.name() == "DeathMixLevel") ++loads;
    });
    // Just before the level starts again the music is all but at the death level.
    ASSERT_TRUE(RunUntil([&] { return loads == 1; }, 7));
    engine::SceneManager::sceneLoaded().Unsubscribe(token);
    EXPECT_LT(Music(), -25.0f);
    Step(1.0 / 60.0, 2);  // the new level's inventory starts it
    EXPECT_EQ(mixer->targetSnapshot(), mixer->FindSnapshot("Normal").index());
    EXPECT_EQ(Music(), 0.0f);
    EXPECT_EQ(Beds(), 0.0f);
}

}  // namespace
