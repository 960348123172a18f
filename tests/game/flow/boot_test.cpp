// Boot: aspect-ratio classes, the start-up order, a second boot object, game-manager registration.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/build_config.h"
#include "game/flow/GameManager.h"
#include "game/flow/Platform.h"
#include "game/flow/PlatformInitializerManager.h"
#include "game/persistence/DataInterface.h"
#include "game/platform/AchievementManager.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;

namespace {

// Covers the way from scene 0 to the home screen: sorting the screen shape into a ratio class,
// holding the logo back until user, record and achievements are ready, and getting through a
// record that cannot be read. It also checks how the boot object and the game manager find each
// other, where the first live one keeps its place. Tests that need the state at the moment a scene
// arrives copy it into locals from the scene-loaded event, and unsubscribe once they have it.
struct RatioCase {
    int w, h;
    AspectRatio expected;
};

class AspectRatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(AspectRatioTest, ClassifiesInSinglePrecision) {
    EXPECT_EQ(ClassifyAspectRatio(GetParam().w, GetParam().h), GetParam().expected);
}

// The edges are 1.7 and 1.9, and both belong to ar_16_9: 1699/1000 = 1.699 falls to ar_4_3 and
// 1901/1000 = 1.901 goes to ar_19_9. The exact edges depend on quotient and limit being rounded
// alike. As a float 1.9 is about 1.89999998, so a quotient in double precision would land above
// it. An upright screen, 1080/1920 = 0.5625, counts as ar_4_3.
INSTANTIATE_TEST_SUITE_P(Screens, AspectRatioTest,
                         ::testing::Values(RatioCase{1920, 1080, AspectRatio::ar_16_9}, RatioCase{2340, 1080, AspectRatio::ar_19_9},
                                           RatioCase{1024, 768, AspectRatio::ar_4_3}, RatioCase{1080, 1920, AspectRatio::ar_4_3},
                                           RatioCase{1900, 1000, AspectRatio::ar_16_9}, RatioCase{1700, 1000, AspectRatio::ar_16_9},
                                           RatioCase{1699, 1000, AspectRatio::ar_4_3}, RatioCase{1901, 1000, AspectRatio::ar_19_9}));

class BootTest : public test::GameTest {};

TEST_F(BootTest, FirstSceneLoadsOnlyAfterSignInAndSaveDataAndAchievementsAreReady) {
    bool readyAtLoad = false, achievementsAtLoad = false, userAtLoad = false;
    // The state is sampled inside the event. Read after RunUntil, it could have turned true some
    // frames too late and the test would still pass.
    int token = engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene& s, engine::LoadSceneMode) {
        if (s.name() != "Logo") return;
        readyAtLoad = DataInterface::IsReady();
        auto* a = AchievementManager::Instance();
        achievementsAtLoad = a && a->IsInitialized();
        auto* boot = PlatformInitializerManager::Instance();
        userAtLoad = boot && boot->User() && boot->User()->IsAuthenticated();
    });
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Logo"; }, 5));
    EXPECT_TRUE(readyAtLoad);
    EXPECT_TRUE(achievementsAtLoad);
    EXPECT_TRUE(userAtLoad);
    EXPECT_EQ(engine::Engine::Current().targetFrameRate, 60);
    EXPECT_EQ(engine::Engine::Current().sleepTimeout, -1);
    engine::SceneManager::sceneLoaded().Unsubscribe(token);
}

// Whatever is wrong with the stored progress, the boot finishes on the empty record and reaches home.
struct BootDataCase {
    const char* name;
    // Puts something at the save path that cannot be read as a record. It has to run before the
    // boot, which reads that path.
    std::function<void(const std::string& savePath)> make;
    // GoogleTest finds this by its name and prints the case with it; without it a failure would
    // show the raw bytes of the struct.
    friend void PrintTo(const BootDataCase& c, std::ostream* out) { *out << c.name; }
};

class BootDataFailure : public test::GameTest, public ::testing::WithParamInterface<BootDataCase> {};

TEST_P(BootDataFailure, StartsFromTheEmptyRecordAndReachesHome) {
    GetParam().make(dataDir_ + "/saves.dat");
    test::LogCapture log;
    BootToHome();
    ASSERT_TRUE(DataInterface::IsReady());
    EXPECT_EQ(DataInterface::Data()->LastLevel, 0);
    EXPECT_EQ(DataInterface::Data()->GameMode, 1);
    EXPECT_GE(log.CountAt(engine::LogLevel::Error), 1);
    // rfind limited to position 0 can match only at the start, which makes it a prefix test; the
    // details after the prefix may vary.
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const auto& l) {
        return l.text.rfind("Errore nel ricavare la struttura dati dal Json. ", 0) == 0;
    }));
}

// Opening a pipe that has no writer normally blocks the reader, so the "Fifo" case also shows that
// the boot does not hang on one.
INSTANTIATE_TEST_SUITE_P(
    Files, BootDataFailure,
    ::testing::Values(BootDataCase{"Directory", [](const std::string& p) { std::filesystem::create_directories(p); }},
                      BootDataCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
                      BootDataCase{"Damaged", [](const std::string& p) { std::ofstream(p) << "@@damaged@@"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither the save's password nor its initialisation text reaches the log, through a whole boot, a level,
// saves and a damaged save.
TEST_F(BootTest, NoLogLineShowsTheCipherSettings) {
    // The JSON stops after its first key before it goes through Crypt, so the record fails at the
    // parsing stage and the error lines for that are captured as well.
    std::ofstream(dataDir_ + "/saves.dat") << DataInterface::Crypt("{\"LastLevel\":") << "\n";
    test::LogCapture log;
    BootToHome();
    GameManager::Instance()->LoadLevel(0);
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Level0"; }, 10));
    GameManager::Instance()->SetMusicVolume(0.3f);
    GameManager::Instance()->SaveOptions();
    // Keeps the loop below from passing on a capture that holds next to nothing.
    ASSERT_GT(log.lines.size(), 10u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.text.find(build::kSavePassword), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(build::kSaveIv), std::string::npos) << line.text;
    }
}

// The logo sequence's LoadHome counts as leaving the home scene: the unloading notice, then 4.05 s before
// the empty scene loads.
TEST_F(BootTest, TheLogosWayHomeRaisesTheNoticeAndWaits) {
    std::vector<float> notices;
    double noticeAt = -1, emptyAt = -1;
    int token = engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene& s, engine::LoadSceneMode) {
        // The manager comes with the Logo scene, so this is the earliest moment at which there is
        // one to subscribe to.
        if (s.name() == "Logo" && GameManager::Instance())
            GameManager::Instance()->OnUnloadingLevel.Subscribe([&](float d) {
                notices.push_back(d);
                noticeAt = engine::Time::GameTimeExact();
            });
        if (s.name() == "EmptyScene") emptyAt = engine::Time::GameTimeExact();
    });
    BootToHome();
    engine::SceneManager::sceneLoaded().Unsubscribe(token);
    ASSERT_EQ(notices, std::vector<float>{4});
    // The small allowance absorbs rounding in the summed clock. The upper bound adds two frames,
    // so 4.05 s may become at most about 4.083 s.
    EXPECT_GE(emptyAt - noticeAt, GameManager::kUnloadWaitSeconds - 1e-9);
    EXPECT_LT(emptyAt - noticeAt, GameManager::kUnloadWaitSeconds + 2.0 / 60.0);
}

TEST_F(BootTest, LoadingTheBootSceneAgainKeepsTheFirstManagerAndMovesOn) {
    BootToHome();
    PlatformInitializerManager* first = PlatformInitializerManager::Instance();
    ASSERT_NE(first, nullptr);
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Logo"; }, 2));
    // The same pointer shows that the second boot object gave way, and the count of one shows that
    // it did not stay in the scene either.
    EXPECT_EQ(PlatformInitializerManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<PlatformInitializerManager>().size(), 1u);
}

TEST_F(BootTest, RegisterGameManagerKeepsTheFirstLiveOne) {
    BootToHome();
    PlatformInitializerManager* boot = PlatformInitializerManager::Instance();
    GameManager* live = GameManager::Instance();
    ASSERT_EQ(boot->GameManager(), static_cast<IGameManagerHelper*>(live));

    // A second manager object (not through its own set-up) cannot take the place of the live one.
    engine::GameObject* other = engine::CreateGameObject("Other");
    // Inactive before the component is added, so only the explicit call below tries to register
    // it.
    other->SetActive(false);
    auto* second = other->AddComponent<GameManager>();
    boot->RegisterGameManager(second);
    EXPECT_EQ(boot->GameManager(), static_cast<IGameManagerHelper*>(live));

    // Destroyed at once and not at the end of the frame, because the next line expects the
    // registration to read null already. Only then is the place free for the second manager.
    engine::DestroyImmediate(&live->gameObject());
    EXPECT_EQ(boot->GameManager(), nullptr);
    boot->RegisterGameManager(second);
    EXPECT_EQ(boot->GameManager(), static_cast<IGameManagerHelper*>(second));
}

}  // namespace
