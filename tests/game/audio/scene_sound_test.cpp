// The game's scenes as they sound: each scene's own music registered and heard, the ground its player
// starts on, nothing missing; and the way from home to a level and back, with the music fading out
// through the end snapshot and the next scene's music heard after the load.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/audio/MusicLevel.h"
#include "game/flow/GameManager.h"
#include "game/player/FootstepSounds.h"
#include "tests/game/audio/sound_fixture.h"

using namespace engine;
using game::MusicLevel;

namespace {

struct SceneCase {
    const char* scene;
    int ground;  // the player's ground type once it stands at the start; -1 for no player
};
class SceneSoundTest : public test::SoundTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneSoundTest, ItsMusicPlaysAndItsPlayerStandsOnItsGround) {
    const SceneCase& c = GetParam();
    test::LogCapture problems(LogLevel::Warning);
    SceneManager::LoadScene(c.scene);
    Run(1);
    MusicLevel* music = MusicLevel::I();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->Source() && music->Source()->clip);
    EXPECT_EQ(music->Source()->clip->name(), std::string("audio/music/") + c.scene + ".ogg");
    EXPECT_EQ(music->EndLevel.name(), "MusicOut");
    EXPECT_EQ(music->Source()->outputAudioMixerGroup.name(), "Music");
    EXPECT_GT(heard().Rms(0, 0.5, 1), 0.005) << "the scene is silent";
    EXPECT_LT(heard().Peak(), 1.0);
    if (c.ground >= 0) {
        GameObject* player = Find("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetComponent<game::FootstepSounds>()->groundType, c.ground);
    }
    EXPECT_TRUE(problems.lines.empty()) << ::testing::PrintToString(problems.Texts());
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneSoundTest,
                         ::testing::Values(SceneCase{"Home", -1}, SceneCase{"Level1", 1}, SceneCase{"Level2", 3},
                                           SceneCase{"Level3", 2}, SceneCase{"Level4", 2}, SceneCase{"Level5", 3},
                                           SceneCase{"Level6", 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(SceneSoundTest, FromHomeToALevelAndBackTheMusicFadesOutAndTheNextComesIn) {
    BootToHome();
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    Run(1);
    MusicLevel* home = MusicLevel::I();
    ASSERT_NE(home, nullptr);
    EXPECT_GT(heard().Rms(0, Now() - 0.5, Now()), 0.005);

    double empty = -1, level = -1;
    const int token = SceneManager::sceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) {
        if (s.name() == "EmptyScene") empty = Now();
        if (s.name() == "Level1") level = Now();
    });
    gm->LoadLevel(1);
    EXPECT_TRUE(home->unloaded());
    ASSERT_TRUE(RunUntil([&] { return level >= 0; }, 10));
    // The home music has faded to silence by the time the empty scene comes, 4.05 s on.
    EXPECT_LT(heard().Rms(0, empty - 0.3, empty), 1e-4);
    Run(1.5);
    ASSERT_NE(MusicLevel::I(), nullptr);
    EXPECT_NE(MusicLevel::I(), home);
    EXPECT_GT(heard().Rms(0, level + 0.5, level + 1.5), 0.005) << "the level's music is not heard";

    empty = level = -1;
    double home2 = -1;
    SceneManager::sceneLoaded().Unsubscribe(token);
    const int back = SceneManager::sceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) {
        if (s.name() == "EmptyScene") empty = Now();
        if (s.name() == "Home") home2 = Now();
    });
    gm->LoadHome();
    ASSERT_TRUE(RunUntil([&] { return home2 >= 0; }, 10));
    EXPECT_LT(heard().Rms(0, empty - 0.3, empty), 1e-4);
    // Home turns the mixer back to normal over 2 s: its music is heard again.
    Run(3);
    EXPECT_GT(heard().Rms(0, Now() - 0.5, Now()), 0.005);
    SceneManager::sceneLoaded().Unsubscribe(back);
}

}  // namespace
