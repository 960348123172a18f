// The game manager: level loads through the empty scene, the unloading notice, pause and resume,
// progress at level start and end, options.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlatformInitializerManager.h"
#include "game/input/ControllerManager.h"
#include "game/items/InventoryManager.h"
#include "game/persistence/DataInterface.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;

namespace {

// Drives the game manager from the home screen through loads, pauses, fades, option changes and
// saves. SetUp boots the game and then records the unloading notices and the loaded scenes; tests
// go to their starting level, clear these records where they matter, act and compare. Delays are
// counted in frames of a sixtieth of a second, so 60 * 7 frames stand for seven seconds. The
// parameterised classes build on the same fixture, except the one for stored options, which has to
// write its record before the boot.
class GameManagerTest : public test::GameTest {
protected:
    void SetUp() override {
        // The boot comes first because the manager exists only after it. Its own notice and scene
        // loads are therefore not in the records.
        BootToHome();
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        gm->OnUnloadingLevel.Subscribe([this](float d) {
            notices.push_back(d);
            noticeTime = engine::Time::GameTimeExact();
        });
        loadedToken = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene& s, engine::LoadSceneMode) {
            loads.push_back(s.name());
            if (s.name() == "EmptyScene") emptyTime = engine::Time::GameTimeExact();
        });
    }
    // The event is static and outlives the fixture, while the callback holds its address. Left
    // subscribed, it would write into a destroyed object at the next load.
    void TearDown() override { engine::SceneManager::sceneLoaded().Unsubscribe(loadedToken); }

    void GoToLevel(int level) {
        gm->LoadLevel(level);
        std::string name = "Level" + std::to_string(level);
        // Waits for the name and the flag together, since a scene can be active before the manager
        // has finished the load. Ten seconds leave room for the 4.05 s wait when leaving home.
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == name && !gm->loadingNextLevel; }, 10));
        Step(1.0 / 60.0);  // the inventory manager starts the level
    }

    // Presses and releases the pause key (action 16 on the keyboard map) over two frames.
    void PressPause() {
        auto* backend = engine::Input::Module()->scripted();
        backend->PressKey(engine::Key::Escape);
        // The press gets a frame of its own so that it can be seen, and the release another, so
        // that the next call counts as a new press.
        Step(1.0 / 60.0);
        backend->ReleaseKey(engine::Key::Escape);
        Step(1.0 / 60.0);
    }

    GameManager* gm = nullptr;
    std::vector<float> notices;
    std::vector<std::string> loads;
    // -1 lies before any game time and so means that the event has not happened yet.
    double noticeTime = -1, emptyTime = -1;
    int loadedToken = 0;
};

TEST_F(GameManagerTest, MovesToAndFromHomeRaiseTheNoticeAndWait) {
    GoToLevel(2);
    ASSERT_EQ(notices, (std::vector<float>{4}));
    // The notice announces 4, but the wait is 4.05 s. The two frames on top allow for the frame in
    // which the load is carried out.
    EXPECT_GE(emptyTime - noticeTime, 4.05 - 1e-9);
    EXPECT_LT(emptyTime - noticeTime, 4.05 + 2.0 / 60.0);
    EXPECT_EQ(loads, (std::vector<std::string>{"EmptyScene", "Level2"}));
    EXPECT_EQ(gm->CurrentSceneIndex(), 2);

    notices.clear();
    loads.clear();
    gm->LoadHome();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }, 10));
    EXPECT_EQ(notices, (std::vector<float>{4}));
}

TEST_F(GameManagerTest, MovesBetweenLevelsAndRestartsDoNotWait) {
    GoToLevel(2);
    notices.clear();
    loads.clear();
    double before = engine::Time::GameTimeExact();
    gm->LoadLevel(3);
    Step(1.0 / 60.0);
    EXPECT_EQ(loads, (std::vector<std::string>{"EmptyScene"}));  // the same frame the load was asked for
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Level3"; }, 1));
    EXPECT_TRUE(notices.empty());
    // A tenth of a second is six frames, far below the wait of 4.05 s that a move from home would
    // take.
    EXPECT_LT(engine::Time::GameTimeExact() - before, 0.1);

    // Restarting the current level is a move between levels too.
    notices.clear();
    gm->RestartingLevel = true;
    gm->LoadLevel(gm->CurrentSceneIndex());
    // A restart ends in a scene of the same name, so the name cannot tell when it is over; only
    // the flag can.
    ASSERT_TRUE(RunUntil([&] { return !gm->loadingNextLevel; }, 1));
    EXPECT_TRUE(notices.empty());
}

// Finishing level n records n + 1 as seen, and LastLevel moves on with it: level 3 gives 4 and 4.
// Level 6 is the last one, so 7 is still recorded as seen but LastLevel stays at 6.
struct EndCase {
    int level;
    int added;
    int lastLevel;
};

class LevelEndTest : public GameManagerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEndTest, RecordsTheNextLevelAsSeen) {
    GoToLevel(GetParam().level);
    gm->LevelEnd();
    SaveData* data = DataInterface::Data();
    // The list is optional and may not exist yet, so this has to hold before back() is used.
    ASSERT_TRUE(data->LivelliVisti.has_value());
    EXPECT_EQ(data->LivelliVisti->back(), GetParam().added);
    EXPECT_EQ(data->LastLevel, GetParam().lastLevel);
    EXPECT_TRUE(gm->loadingNextLevel);
    // Once only, however often the level is completed.
    gm->LevelEnd();
    EXPECT_EQ(std::count(data->LivelliVisti->begin(), data->LivelliVisti->end(), GetParam().added), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEndTest, ::testing::Values(EndCase{0, 1, 1}, EndCase{6, 7, 6}, EndCase{3, 4, 4}));

// Goes through the root objects because the one it looks for is inactive until the level is
// finished. Gives null when no root has that name.
engine::GameObject* LevelEndObject() {
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
        if (go->name() == "LevelEnd") return go;
    return nullptr;
}

TEST_F(GameManagerTest, ReachingALevelsEndLoadsTheNextAndTheLastGoesHome) {
    GoToLevel(0);
    notices.clear();
    ASSERT_NE(LevelEndObject(), nullptr);
    // Activating the object is what finishes the level; the test does not call LevelEnd itself.
    LevelEndObject()->SetActive(true);
    // The limit of 2 s is shorter than the wait on the way home, so a move to the next level that
    // waited would fail here.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Level1"; }, 2));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(*DataInterface::Data()->LivelliVisti, (std::vector<int>{1}));

    GoToLevel(6);
    notices.clear();
    LevelEndObject()->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }, 10));
    EXPECT_EQ(notices, (std::vector<float>{4}));
    EXPECT_EQ(DataInterface::Data()->LivelliVisti->back(), 7);
    EXPECT_EQ(DataInterface::Data()->LastLevel, 6);
}

TEST_F(GameManagerTest, StartingALevelSetsLastLevelEvenBelowOneReachedBefore) {
    // The record keeps the level started last and not the highest one reached, so 5 has to drop to
    // 3.
    DataInterface::Data()->LastLevel = 5;
    GoToLevel(3);
    EXPECT_EQ(DataInterface::Data()->LastLevel, 3);
}

TEST_F(GameManagerTest, PauseButtonAppearsSevenSecondsAfterLevelStartAndFadesInOverFive) {
    GoToLevel(1);
    engine::GameObject* button = gm->_pauseButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf());
    // 410 frames are about 6.8 s, just short of the delay, and the 20 that follow reach about 7.2
    // s, just past it.
    Step(1.0 / 60.0, 60 * 7 - 10);
    EXPECT_FALSE(button->activeSelf());
    Step(1.0 / 60.0, 20);
    EXPECT_TRUE(button->activeSelf());
    auto* group = button->GetComponent<engine::ui::CanvasGroup>();
    // The fade has run for a fraction of a second out of five, so the button is active but still
    // nearly transparent. Another 310 frames, about 5.2 s, take it to the end.
    EXPECT_LT(group->alpha, 0.2f);
    Step(1.0 / 60.0, 60 * 5 + 10);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(GameManagerTest, PauseAndResumeInTheSameFrameOnlyTheFirstActs) {
    GoToLevel(0);
    gm->DoPause();
    EXPECT_TRUE(gm->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(gm->PausePanel()->isShown());
    gm->UnPause();  // same frame: refused
    EXPECT_TRUE(gm->IsPaused());
    // Game time stands still during a pause, but the step still counts as a new frame, and that is
    // what lets the resume through.
    Step(1.0 / 60.0);
    gm->UnPause();
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(gm->PausePanel()->isShown());
}

TEST_F(GameManagerTest, ThePauseActionPausesAndResumesAndSavesChangedOptions) {
    GoToLevel(0);
    PressPause();
    ASSERT_TRUE(gm->IsPaused());
    EXPECT_TRUE(ControllerManager::Instance()->playerUI()->isActive());
    EXPECT_TRUE(ControllerManager::Instance()->IsCursoVisible());
    // Resuming writes the file when an option has changed, so the test needs a change here.
    gm->SetFxVolume(0.25f);
    std::string file = engine::Engine::Current().config().dataDir + "/saves.dat";
    // With the old file gone, its presence after the resume proves a fresh write.
    std::filesystem::remove(file);
    PressPause();
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(std::filesystem::exists(file));
}

struct RefusedCase {
    const char* name;
    // Runs once the level has started and brings about one state in which the pause key must be
    // ignored. "time_stopped" sets the time scale to 0 without a pause, so a clock stopped by
    // something else refuses the key too.
    std::function<void(GameManager&)> arrange;
};

class PauseRefusedTest : public GameManagerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PauseRefusedTest, ThePauseActionDoesNothing) {
    GoToLevel(0);
    GetParam().arrange(*gm);
    PressPause();
    EXPECT_FALSE(gm->IsPaused());
}

INSTANTIATE_TEST_SUITE_P(
    Situations, PauseRefusedTest,
    ::testing::Values(RefusedCase{"dying", [](GameManager&) { InventoryManager::Instance()->Dying = true; }},
                      RefusedCase{"loading", [](GameManager& g) { g.loadingNextLevel = true; }},
                      RefusedCase{"time_stopped", [](GameManager&) { engine::Time::SetTimeScale(0); }},
                      RefusedCase{"no_inventory", [](GameManager&) { engine::DestroyImmediate(&InventoryManager::Instance()->gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, PauseActionAtHomeDoesNothing) {
    // Switches the game controls on by hand, so that a key nobody listens to is not the reason why
    // nothing happens.
    ControllerManager::Instance()->playerGame()->SetActive(true);
    PressPause();
    EXPECT_FALSE(gm->IsPaused());
}

TEST_F(GameManagerTest, OptionsReachTheMixerAndAreSavedOnResume) {
    GoToLevel(0);
    gm->SetMusicVolume(1.0f);
    // Starts far from the expected values, so a read that left the variable alone would be
    // noticed.
    float db = -100;
    ASSERT_TRUE(gm->masterMixer->GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, 0.0f, 1e-5f);
    gm->SetFxVolume(0.5f);
    ASSERT_TRUE(gm->masterMixer->GetFloat("FXVolume", db));
    // The mixer works in decibels, 20 * log10(volume): a volume of 1 gives 0 dB and 0.5 gives
    // about -6.02 dB.
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
    gm->SetMouseSensitivity(2.5f);
    EXPECT_FLOAT_EQ(gm->MouseSensibility, 2.5f);
    EXPECT_FLOAT_EQ(DataInterface::Data()->Sensitivity, 2.5f);

    std::string file = engine::Engine::Current().config().dataDir + "/saves.dat";
    std::filesystem::remove(file);
    gm->DoPause();
    // Needed because a resume in the same frame as the pause is refused, and then nothing would be
    // saved.
    Step(1.0 / 60.0);
    gm->UnPause();
    ASSERT_TRUE(std::filesystem::exists(file));  // the changed options were written
    // Decodes the text on disk and not the live record, so a save that wrote outdated values would
    // show.
    SaveData stored = DataInterface::GetDataFromJson(
        [&] {
            std::ifstream in(file);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }(),
        true);
    EXPECT_FLOAT_EQ(stored.MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(stored.FxVolume, 0.5f);
}

TEST_F(GameManagerTest, StoredVolumesReachTheMixerAtSetUp) {
    // The fresh record's 0.5 differs from the sliders' scene values, so set-up applies it.
    float db = 0;
    ASSERT_TRUE(gm->masterMixer->GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
    ASSERT_TRUE(gm->masterMixer->GetFloat("FXVolume", db));
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
}

// Stored options outside the controls' ranges (an edited or damaged record) are clamped into them, in the
// record and the mixer alike, so they are not saved again.
struct StoredOptionCase {
    const char* name;
    std::function<void(SaveData&)> store;
    std::function<void(const SaveData&)> check;
    friend void PrintTo(const StoredOptionCase& c, std::ostream* out) { *out << c.name; }
};

class StoredOptionsTest : public test::GameTest, public ::testing::WithParamInterface<StoredOptionCase> {};

TEST_P(StoredOptionsTest, AreClampedIntoTheControlsRanges) {
    // Begins with the empty record, so the one option the case sets is the only one out of its
    // range.
    SaveData stored = SaveData::Empty();
    GetParam().store(stored);
    std::ofstream(dataDir_ + "/saves.dat") << DataInterface::GetJsonFromData(stored, true);
    BootToHome();
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    GetParam().check(*DataInterface::Data());
    // These comparisons are exact on purpose: record and control must hold the very same value, or
    // the option would count as changed.
    EXPECT_EQ(DataInterface::Data()->MusicVolume, gm->MusicVolume->value());
    EXPECT_EQ(DataInterface::Data()->FxVolume, gm->FXVolume->value());
    EXPECT_EQ(DataInterface::Data()->Sensitivity, gm->Mouse->value());
    EXPECT_EQ(DataInterface::Data()->GameMode, gm->GameMode->value());
    EXPECT_EQ(gm->MouseSensibility, gm->Mouse->value());
    float db = -100;
    ASSERT_TRUE(gm->masterMixer->GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, 20 * std::log10(gm->MusicVolume->value()), 1e-4);
}

// "MusicFarAbove" still fits into a float, whose largest value is about 3.4e38. "EffectsBelow"
// stores 0 and expects more than 0, because 20 * log10(0) has no finite value for the mixer. The
// game mode runs from 0 to 2, so 7 becomes 2 and -3 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredOptionsTest,
    ::testing::Values(
        StoredOptionCase{"MusicAboveTheMaximum", [](SaveData& d) { d.MusicVolume = 2; }, [](const SaveData& d) { EXPECT_EQ(d.MusicVolume, 1.0f); }},
        StoredOptionCase{"MusicFarAbove", [](SaveData& d) { d.MusicVolume = 1e38f; }, [](const SaveData& d) { EXPECT_EQ(d.MusicVolume, 1.0f); }},
        StoredOptionCase{"EffectsAbove", [](SaveData& d) { d.FxVolume = 5; }, [](const SaveData& d) { EXPECT_EQ(d.FxVolume, 1.0f); }},
        StoredOptionCase{"EffectsBelow", [](SaveData& d) { d.FxVolume = 0; }, [](const SaveData& d) { EXPECT_GT(d.FxVolume, 0.0f); }},
        StoredOptionCase{"SensitivityAbove", [](SaveData& d) { d.Sensitivity = 100; }, [](const SaveData& d) { EXPECT_LT(d.Sensitivity, 100.0f); }},
        StoredOptionCase{"GameModeAbove", [](SaveData& d) { d.GameMode = 7; }, [](const SaveData& d) { EXPECT_EQ(d.GameMode, 2); }},
        StoredOptionCase{"GameModeBelow", [](SaveData& d) { d.GameMode = -3; }, [](const SaveData& d) { EXPECT_EQ(d.GameMode, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The sensitivity slider turns slower and faster than the scene's own rates, which sit at its middle,
// and every value earlier builds could store (0.1 to 1) stays within it.
TEST_F(GameManagerTest, SensitivitySliderSpansSlowerAndFasterAroundTheSceneRates) {
    engine::ui::Slider* s = gm->Mouse.get();
    ASSERT_NE(s, nullptr);
    EXPECT_LE(s->minValue(), 0.1f);
    EXPECT_GE(s->maxValue(), 1.5f);
    // The middle has to be 1, so the two ends depend on each other: a minimum of 0.1 goes with a
    // maximum of 1.9. Moving one end alone breaks this check.
    EXPECT_NEAR((s->minValue() + s->maxValue()) / 2, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s->value(), DataInterface::Data()->Sensitivity);
}

// The fade panel: FadeIn uncovers over four seconds after its delay (from covered at once when asked
// to), FadeOut and LoadHome cover over four seconds; each one stops a fade under way.
struct ManagerFadeCase {
    const char* name;
    float startAlpha;
    std::function<void(GameManager&)> act;
    double unchangedFor;  // seconds during which the alpha stays where the call left it
    float atOnce;         // the alpha right after the call
    float target;
    friend void PrintTo(const ManagerFadeCase& c, std::ostream* out) { *out << c.name; }
};

class FadeTest : public GameManagerTest, public ::testing::WithParamInterface<ManagerFadeCase> {};

TEST_P(FadeTest, ReachesItsTargetFourSecondsAfterItsDelay) {
    const ManagerFadeCase& c = GetParam();
    GoToLevel(1);
    engine::ui::CanvasGroup* fade = gm->_fade.get();
    // Ends whatever fade the arrival in the level has left running, so the alpha set next stays
    // put until the case acts.
    engine::tween::KillTweensOf(fade);
    fade->SetAlpha(c.startAlpha);
    c.act(*gm);
    EXPECT_FLOAT_EQ(fade->alpha, c.atOnce);
    if (c.unchangedFor > 0) {
        // For a delay of 1.5 s this runs 90 - 2 = 88 frames, in which nothing may move, and then
        // the last two up to the end of the delay.
        Step(1.0 / 60.0, int(c.unchangedFor * 60) - 2);
        EXPECT_FLOAT_EQ(fade->alpha, c.atOnce);
        Step(1.0 / 60.0, 2);
    }
    Step(1.0 / 60.0, 120);  // half way
    // Both margins are wide, so the test asks only that the fade is well under way after 2 of its
    // 4 seconds and does not depend on its exact curve.
    EXPECT_GT(std::fabs(fade->alpha - c.atOnce), 0.2f);
    EXPECT_GT(std::fabs(fade->alpha - c.target), 0.05f);
    // Three frames more than the second half, to be past the end despite rounding.
    Step(1.0 / 60.0, 120 + 3);
    EXPECT_FLOAT_EQ(fade->alpha, c.target);
}

// "FadeInFromCovered" begins at 0 and must jump to 1 within the call; the other cases keep the
// alpha they start from. "LoadHome" shares its numbers with "FadeOut" because it covers the screen
// in the same time.
INSTANTIATE_TEST_SUITE_P(
    Calls, FadeTest,
    ::testing::Values(ManagerFadeCase{"FadeIn", 1, [](GameManager& g) { g.FadeIn(0, false); }, 0, 1, 0},
                      ManagerFadeCase{"FadeInAfterADelay", 1, [](GameManager& g) { g.FadeIn(1.5f, false); }, 1.5, 1, 0},
                      ManagerFadeCase{"FadeInFromCovered", 0, [](GameManager& g) { g.FadeIn(0, true); }, 0, 1, 0},
                      ManagerFadeCase{"FadeOut", 0, [](GameManager& g) { g.FadeOut(); }, 0, 0, 1},
                      ManagerFadeCase{"LoadHome", 0, [](GameManager& g) { g.LoadHome(); }, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, FadeOutStopsAFadeInUnderWay) {
    GoToLevel(1);
    engine::ui::CanvasGroup* fade = gm->_fade.get();
    engine::tween::KillTweensOf(fade);
    fade->SetAlpha(1);
    gm->FadeIn(0, false);
    Step(1.0 / 60.0, 60);
    const float turnedAt = fade->alpha;
    ASSERT_LT(turnedAt, 0.9f);
    gm->FadeOut();
    float lowest = turnedAt;
    // Follows the alpha frame by frame. A fade-in still running underneath would pull it below the
    // turning point for a while, which the final value alone could not show.
    for (int i = 0; i < 60 * 4 + 3; ++i) {
        Step(1.0 / 60.0);
        lowest = std::min(lowest, fade->alpha);
    }
    EXPECT_FLOAT_EQ(lowest, turnedAt);  // the fade-in did not go on underneath
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
}

TEST_F(GameManagerTest, LoadHomeResetsThePausePanelAndHidesThePauseButton) {
    GoToLevel(1);
    // Eight seconds are past the 7 s delay, so there is a visible button for LoadHome to hide.
    Step(1.0 / 60.0, 60 * 8);
    ASSERT_TRUE(gm->_pauseButton->activeSelf());
    ASSERT_TRUE(gm->PausePanel()->isGameMode());
    gm->LoadHome();
    // No step lies between the call and these checks, so the button and the panel have to be reset
    // within LoadHome itself.
    EXPECT_FALSE(gm->_pauseButton->activeSelf());
    EXPECT_FALSE(gm->PausePanel()->isGameMode());
    EXPECT_FALSE(gm->PausePanel()->isShown());
}

// Every level load writes the record first, whichever way it goes.
struct LoadSaveCase {
    const char* name;
    // -1 means that the case starts from home, without going to a level first.
    int from;
    std::function<void(GameManager&)> load;
    friend void PrintTo(const LoadSaveCase& c, std::ostream* out) { *out << c.name; }
};

class SaveAtLoadTest : public GameManagerTest, public ::testing::WithParamInterface<LoadSaveCase> {};

TEST_P(SaveAtLoadTest, WritesTheRecordAsItStandsWhenTheLoadBegins) {
    if (GetParam().from >= 0) GoToLevel(GetParam().from);
    const std::string file = engine::Engine::Current().config().dataDir + "/saves.dat";
    std::filesystem::remove(file);
    DataInterface::Data()->GameMode = 0;  // changed in place, not saved yet
    GetParam().load(*gm);
    // Checked straight after the call, without a step: the record is written when the load begins
    // and not when the next scene arrives.
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    SaveData stored = DataInterface::GetDataFromJson(std::string(std::istreambuf_iterator<char>(in), {}), true);
    EXPECT_EQ(stored, *DataInterface::Data());
    // The empty record has 1 here, so a 0 on disk can only come from the change made above.
    EXPECT_EQ(stored.GameMode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SaveAtLoadTest,
    ::testing::Values(LoadSaveCase{"HomeToALevel", -1, [](GameManager& g) { g.LoadLevel(2); }},
                      LoadSaveCase{"LevelToLevel", 2, [](GameManager& g) { g.LoadLevel(3); }},
                      LoadSaveCase{"Restart", 2,
                                   [](GameManager& g) {
                                       g.RestartingLevel = true;
                                       g.LoadLevel(g.CurrentSceneIndex());
                                   }},
                      LoadSaveCase{"LevelToHome", 2, [](GameManager& g) { g.LoadHome(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The preparation for a reload after a change of user: time runs, input is off, tweens stop, the
// missing-controller panel goes, the screen covers over two seconds, and only then is it ready.
TEST_F(GameManagerTest, PrepareToReloadGameCoversTheScreenAndThenIsReady) {
    GoToLevel(1);
    // Half speed makes the reset to 1 visible; at normal speed the check below would prove
    // nothing.
    engine::Time::SetTimeScale(0.5f);
    engine::ui::CanvasGroup* fade = gm->_fade.get();
    engine::tween::KillTweensOf(fade);
    fade->SetAlpha(0);
    gm->_missingController->SetActive(true);
    ASSERT_TRUE(ControllerManager::Instance()->playerGame()->isActive());
    gm->PrepareToReloadGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(ControllerManager::Instance()->playerGame()->isActive());
    EXPECT_FALSE(ControllerManager::Instance()->playerUI()->isActive());
    EXPECT_FALSE(gm->IsReadyToReloadGame());
    Step(1.0 / 60.0, 3);
    EXPECT_FALSE(gm->_missingController->activeSelf());
    // With the three frames before, this is about 1.05 s into a cover of 2 s, so the alpha lies
    // somewhere between and readiness must still be refused.
    Step(1.0 / 60.0, 60);
    EXPECT_GT(fade->alpha, 0.2f);
    EXPECT_LT(fade->alpha, 0.95f);
    EXPECT_FALSE(gm->IsReadyToReloadGame());
    // Brings the total to 127 frames, about 2.1 s, just past the end of the cover.
    Step(1.0 / 60.0, 64);
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
    EXPECT_TRUE(gm->IsReadyToReloadGame());
}

TEST_F(GameManagerTest, TheTweenHostIsKeptForAReloadOfTheGame) {
    auto* boot = PlatformInitializerManager::Instance();
    ASSERT_NE(boot, nullptr);
    ASSERT_EQ(boot->GameObjectsToKeep().size(), 1u);
    engine::GameObject* kept = boot->GameObjectsToKeep().front().get();
    ASSERT_NE(kept, nullptr);
    // Compared by identity, so a second host object, or another object kept in its place, would
    // fail.
    EXPECT_EQ(kept, engine::tween::HostObject());
}

TEST_F(GameManagerTest, GameModeFollowsTheDropdown) {
    gm->GameMode->SetValue(2);
    EXPECT_EQ(DataInterface::Data()->GameMode, 2);
}

TEST_F(GameManagerTest, LevelIndexOutsideTheSceneListIsRefused) {
    gm->LoadLevel(42);
    // Gives a load accepted by mistake a few frames in which the flag or the scene would change.
    Step(1.0 / 60.0, 10);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_FALSE(gm->loadingNextLevel);
}

// A refused load changes nothing: the pause button, the cursor and the fade stay as they were.
struct RefusedLoadCase {
    const char* name;
    std::function<void(GameManager&)> request;
    // Applied only after the level has been reached, since getting there needs the whole list. The
    // cases with a bad index leave the list alone.
    std::function<void(GameManager&)> breakSceneList;
    friend void PrintTo(const RefusedLoadCase& c, std::ostream* out) { *out << c.name; }
};

class RefusedLoadTest : public GameManagerTest, public ::testing::WithParamInterface<RefusedLoadCase> {};

TEST_P(RefusedLoadTest, ChangesNothing) {
    GoToLevel(1);
    Step(1.0 / 60.0, 60 * 8);  // the pause button is up
    ASSERT_TRUE(gm->_pauseButton->activeSelf());
    // Sets a state that a load would change, so that a refusal coming too late is seen.
    ControllerManager::Instance()->SetIsCursoVisible(true);
    const float fade = gm->_fade->alpha;
    GetParam().breakSceneList(*gm);
    // Capturing starts after the set-up, so the single error counted below belongs to the refused
    // request.
    test::LogCapture log;
    GetParam().request(*gm);
    Step(1.0 / 60.0, 10);
    EXPECT_TRUE(gm->_pauseButton->activeSelf());
    EXPECT_TRUE(ControllerManager::Instance()->IsCursoVisible());
    EXPECT_FLOAT_EQ(gm->_fade->alpha, fade);
    EXPECT_EQ(ActiveScene(), "Level1");
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
    EXPECT_TRUE(loads.empty() || loads.back() == "Level1");
}

// Cutting the list to seven entries keeps the levels 0 to 6 and drops the home scene that comes
// after them, so LoadHome has no place to go.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedLoadTest,
    ::testing::Values(RefusedLoadCase{"LevelBeyondTheList", [](GameManager& g) { g.LoadLevel(42); }, [](GameManager&) {}},
                      RefusedLoadCase{"NegativeLevel", [](GameManager& g) { g.LoadLevel(-1); }, [](GameManager&) {}},
                      RefusedLoadCase{"HomeMissingFromTheList", [](GameManager& g) { g.LoadHome(); },
                                      [](GameManager& g) { g._gameScenes.resize(7); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A second request while a load runs (a double click, LoadHome twice) is ignored with a warning.
struct DoubleLoadCase {
    const char* name;
    int from;
    std::function<void(GameManager&)> first, second;
    std::vector<std::string> expectedLoads;
    size_t expectedNotices;
    friend void PrintTo(const DoubleLoadCase& c, std::ostream* out) { *out << c.name; }
};

class DoubleLoadTest : public GameManagerTest, public ::testing::WithParamInterface<DoubleLoadCase> {};

TEST_P(DoubleLoadTest, TheSecondRequestIsIgnored) {
    const DoubleLoadCase& c = GetParam();
    if (c.from >= 0) GoToLevel(c.from);
    loads.clear();
    notices.clear();
    test::LogCapture log;
    c.first(*gm);
    // Three frames are far less than the 4.05 s wait, so the first load is still waiting when the
    // second request comes.
    Step(1.0 / 60.0, 3);
    c.second(*gm);  // while the first load runs
    ASSERT_TRUE(RunUntil([&] { return !gm->loadingNextLevel && ActiveScene() == c.expectedLoads.back(); }, 10));
    // Five seconds are longer than that wait, so a second load would have shown its notice and
    // reached the empty scene by now.
    Step(1.0 / 60.0, 60 * 5);  // time for a second load, had one been started
    EXPECT_EQ(loads, c.expectedLoads);
    EXPECT_EQ(notices.size(), c.expectedNotices);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
}

// Each case leaves home or goes there, because only these moves wait long enough for a second
// request to fall into the load; a move between levels reaches the empty scene in the frame it is
// asked for.
INSTANTIATE_TEST_SUITE_P(
    Requests, DoubleLoadTest,
    ::testing::Values(
        DoubleLoadCase{"LoadHomeTwice", 2, [](GameManager& g) { g.LoadHome(); }, [](GameManager& g) { g.LoadHome(); },
                       {"EmptyScene", "Home"}, 1},
        DoubleLoadCase{"DoubleClickOnALevel", -1, [](GameManager& g) { g.LoadLevel(3); }, [](GameManager& g) { g.LoadLevel(3); },
                       {"EmptyScene", "Level3"}, 1},
        DoubleLoadCase{"AnotherLevelMeanwhile", -1, [](GameManager& g) { g.LoadLevel(3); }, [](GameManager& g) { g.LoadLevel(4); },
                       {"EmptyScene", "Level3"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, AfterALoadTheNextRequestIsServed) {
    GoToLevel(2);
    // Succeeds only if the first load has cleared its flag, as a request during a load is ignored.
    GoToLevel(3);
    EXPECT_EQ(gm->CurrentSceneIndex(), 3);
}

// The pause button's delayed appearance belongs to the level that started it.
struct PauseButtonCase {
    const char* name;
    std::function<void(GameManager&)> leave;
    std::string arrivesIn;
    bool shownAtArrival;  // a level start shows it again, 7 s after that start
    friend void PrintTo(const PauseButtonCase& c, std::ostream* out) { *out << c.name; }
};

class PauseButtonAcrossLoads : public GameManagerTest, public ::testing::WithParamInterface<PauseButtonCase> {};

TEST_P(PauseButtonAcrossLoads, ComesOnlySevenSecondsAfterTheCurrentLevelStarted) {
    GoToLevel(1);
    // Three of the seven seconds pass before the level is left, so the old timer is well under way
    // but has not fired.
    Step(1.0 / 60.0, 60 * 3);  // the first level's timer has 4 s left
    GetParam().leave(*gm);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == GetParam().arrivesIn && !gm->loadingNextLevel; }, 10));
    Step(1.0 / 60.0, 2);
    engine::GameObject* button = gm->_pauseButton.get();
    Step(1.0 / 60.0, 60 * 6);  // past what was left of the first timer, short of a new one
    EXPECT_FALSE(button->activeSelf());
    // Eight seconds after the arrival, a level has shown its button at seven. At home it must
    // still be hidden, since no level start has asked for it.
    Step(1.0 / 60.0, 60 * 2);
    EXPECT_EQ(button->activeSelf(), GetParam().shownAtArrival);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, PauseButtonAcrossLoads,
    ::testing::Values(PauseButtonCase{"Home", [](GameManager& g) { g.LoadHome(); }, "Home", false},
                      PauseButtonCase{"Restart", [](GameManager& g) {
                                          g.RestartingLevel = true;
                                          g.LoadLevel(g.CurrentSceneIndex());
                                      }, "Level1", true},
                      PauseButtonCase{"NextLevel", [](GameManager& g) { g.LoadLevel(2); }, "Level2", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The mixer's snapshot follows play: pause, resume, and a paused level left for home.
TEST_F(GameManagerTest, MixerSnapshotsFollowPauseResumeAndQuittingHome) {
    GoToLevel(0);
    engine::AudioMixer* mixer = gm->masterMixer.get();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->targetSnapshot(), gm->NormalSnapshot.index());
    gm->DoPause();
    EXPECT_EQ(mixer->targetSnapshot(), gm->PauseSnapshot.index());
    Step(1.0 / 60.0);
    gm->UnPause();
    EXPECT_EQ(mixer->targetSnapshot(), gm->NormalSnapshot.index());
    Step(1.0 / 60.0);
    gm->DoPause();
    // Leaves while the game is still paused and nothing calls UnPause, so the way home itself has
    // to bring back the time scale, the paused flag and the normal snapshot.
    gm->LoadHome();  // the pause panel's way home
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }, 10));
    EXPECT_EQ(mixer->targetSnapshot(), gm->NormalSnapshot.index());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(gm->IsPaused());
}

// An options save that fails keeps the options marked as changed, so the next resume writes them.
TEST_F(GameManagerTest, AFailedOptionsSaveIsRetriedAtTheNextResume) {
    GoToLevel(0);
    const std::string file = engine::Engine::Current().config().dataDir + "/saves.dat";
    std::filesystem::remove(file);
    // The save goes through a file with this ending. A directory with something in it takes that
    // name, so the file cannot be created, and a plain delete would not clear it away either.
    std::filesystem::create_directories(file + ".tmp/blocker");  // the next write fails
    gm->DoPause();
    gm->SetMusicVolume(0.25f);
    Step(1.0 / 60.0);
    gm->UnPause();
    // The file was removed above, so its absence shows that the write did fail and that the retry
    // has something to prove.
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::remove_all(file + ".tmp");
    // A pause in the same frame as the resume could be refused, so the next round starts in a new
    // frame.
    Step(1.0 / 60.0);
    gm->DoPause();
    Step(1.0 / 60.0);
    gm->UnPause();  // no option changed this time
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    SaveData stored = DataInterface::GetDataFromJson(std::string(std::istreambuf_iterator<char>(in), {}), true);
    // The 0.25 was set before the failed save, so it can reach the disk only if the options stayed
    // marked as changed.
    EXPECT_FLOAT_EQ(stored.MusicVolume, 0.25f);
}

}  // namespace
