// The achievement rules on the service-less back-end: art groups, all art, levels and touch spots, and
// the identifiers read from the configuration.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/persistence/DataInterface.h"
#include "game/platform/AchievementManager.h"
#include "game/platform/AchievementTrigger.h"
#include "game/platform/Achievement_Default.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;

namespace {

// A name and the index of the art group it belongs to, 0 to 6, or -1 when no group matches.
struct GroupCase {
    const char* name;
    int group;
};

class ArtGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ArtGroupTest, FirstMatchingTestWins) { EXPECT_EQ(AchievementManager::ArtGroupOf(GetParam().name), GetParam().group); }

// The order of the tests matters when a name fits several groups: "nebbia e giungla" fits 1 and 6
// and gives 1, and "livello 1 nebbia" gives 0. "deserto (" is tried before "deserto carboncino",
// so a name holding both gives 3. Matching is case-sensitive, hence -1 for "Giungla 5", and
// "deserto 1" fails for want of the bracket.
INSTANTIATE_TEST_SUITE_P(Names, ArtGroupTest,
                         ::testing::Values(GroupCase{"quadro livello 1 (3)", 0}, GroupCase{"nebbia 2", 1},
                                           GroupCase{"nebbia e giungla", 1}, GroupCase{"livello 1 nebbia", 0},
                                           GroupCase{"bianco e nero 4", 2}, GroupCase{"deserto (7)", 3},
                                           GroupCase{"deserto carboncino 2", 4}, GroupCase{"deserto carboncino e deserto (2)", 3},
                                           GroupCase{"cartoncino 1", 5}, GroupCase{"giungla 5", 6}, GroupCase{"Giungla 5", -1},
                                           GroupCase{"deserto 1", -1}, GroupCase{"", -1}));

// The manager on a boot object over the local back-end, with the record ready.
class AchievementTest : public test::GameTest {
protected:
    // The record is loaded before the manager is initialised; NoDataTest shows the other order,
    // which leaves the manager without a back-end.
    AchievementTest() {
        DataInterface::Initialize();
        DataInterface::Load();
        manager_ = engine::CreateGameObject("Boot")->AddComponent<AchievementManager>();
        manager_->Initialize();
    }
    static bool Unlocked(const std::string& id) { return DataInterface::GetBool(id + "_unlocked_local"); }
    // The identifiers unlocked locally.
    std::set<std::string> AllUnlocked() const {
        // Goes through the whole identifier list, so a test that compares the result with an
        // expected set also catches unlocks it did not ask for.
        std::set<std::string> out;
        for (auto& id : manager_->IDs)
            if (Unlocked(id)) out.insert(id);
        return out;
    }
    // Builds a name that falls in the given group, which must be 0 to 6; n tells items of one
    // group apart. Group 3 keeps its open bracket, as in "deserto ( 2", because without it the
    // name would match no group.
    static std::string Item(int group, int n) {
        static const char* names[] = {"livello 1", "nebbia", "bianco e nero", "deserto (", "deserto carboncino", "cartoncino", "giungla"};
        return std::string(names[group]) + " " + std::to_string(n);
    }
    AchievementManager* manager_ = nullptr;
};

TEST_F(AchievementTest, IdentifiersComeFromTheConfigurationInTableOrder) {
    ASSERT_EQ(manager_->IDs.size(), 20u);
    // A set drops duplicates, so a size of 20 proves that the identifiers all differ.
    std::set<std::string> distinct(manager_->IDs.begin(), manager_->IDs.end());
    EXPECT_EQ(distinct.size(), 20u);
    for (auto& id : manager_->IDs) EXPECT_EQ(id.size(), AchievementManager::kIdentifierLength) << id;
    // The positions matter to the look-ups: levels 0 to 6 sit at the same index, all art is at 14
    // and the touch spots run from 15 to 19.
    EXPECT_EQ(manager_->IDs[0], AchievementManager::LEVEL_0);
    EXPECT_EQ(manager_->IDs[13], AchievementManager::ALL_ART_L6);
    EXPECT_EQ(manager_->IDs[14], AchievementManager::ALL_ART);
    EXPECT_EQ(manager_->IDs[19], AchievementManager::TREE);
    EXPECT_TRUE(manager_->IsInitialized());
    EXPECT_NE(manager_->GetComponent<Achievement_Default>(), nullptr);
}

TEST_F(AchievementTest, AnItemCountsOnceAndCompletingAGroupUnlocksItOnce) {
    test::LogCapture log;
    for (int i = 0; i < 3; ++i) manager_->AddArt(Item(2, i));
    // A repeated name is not stored again, so the group stays at three of the four items it needs.
    manager_->AddArt(Item(2, 0));
    EXPECT_EQ(DataInterface::Data()->ArtsByLevels->at(2).size(), 3u);
    EXPECT_TRUE(AllUnlocked().empty());
    manager_->AddArt(Item(2, 3));
    EXPECT_EQ(AllUnlocked(), (std::set<std::string>{AchievementManager::ALL_ART_L2}));
    const std::string line = "<color=cyan>" + AchievementManager::ALL_ART_L2 + " Achievement Unlocked True</color>";
    EXPECT_EQ(log.Count(line), 1);
    // Picking the items up again, or more of the group, unlocks nothing more.
    manager_->AddArt(Item(2, 3));
    // A fifth item goes past the group's requirement, which must not count as completing it a
    // second time.
    manager_->AddArt(Item(2, 4));
    EXPECT_EQ(log.Count(line), 1);
    EXPECT_EQ(log.Count("<color=red>Save</color>"), 1);  // the first local unlock saves the record
    // A name without a group is dropped and adds no eighth key to the map.
    manager_->AddArt("un quadro senza gruppo");
    EXPECT_EQ(DataInterface::Data()->ArtsByLevels->size(), 7u);
}

TEST_F(AchievementTest, TheLastOfTheFiftyOneItemsEarnsAllArt) {
    int added = 0;
    for (int group = 0; group < 7; ++group)
        for (int n = 0; n < manager_->ARTS_FOR_LEVELS[group]; ++n) {
            // The counter rises before the test, so 50 items are added and the 51st is held back.
            // The break leaves only the inner loop, which is enough because the 51st item belongs
            // to the last group.
            if (++added == 51) break;
            manager_->AddArt(Item(group, n));
        }
    EXPECT_FALSE(Unlocked(AchievementManager::ALL_ART));
    EXPECT_FALSE(Unlocked(AchievementManager::ALL_ART_L6));
    EXPECT_TRUE(Unlocked(AchievementManager::ALL_ART_L5));
    // The item held back: group 6 needs seven, numbered 0 to 6. It completes its group and the
    // total in one call.
    manager_->AddArt(Item(6, 6));
    EXPECT_TRUE(Unlocked(AchievementManager::ALL_ART_L6));
    EXPECT_TRUE(Unlocked(AchievementManager::ALL_ART));
}

TEST_F(AchievementTest, WithOneGroupOverFilledAndAnotherShortTheSumAloneDecides) {
    for (int group = 0; group < 7; ++group) {
        // Group 0 gets one item too many and group 2 one too few, three of its four, so the sum is
        // still 51. All art is judged by that sum, while each group's own achievement needs its
        // own count.
        int count = manager_->ARTS_FOR_LEVELS[group] + (group == 0 ? 1 : group == 2 ? -1 : 0);
        for (int n = 0; n < count; ++n) manager_->AddArt(Item(group, n));
    }
    EXPECT_TRUE(Unlocked(AchievementManager::ALL_ART));
    EXPECT_TRUE(Unlocked(AchievementManager::ALL_ART_L0));
    EXPECT_FALSE(Unlocked(AchievementManager::ALL_ART_L2));
}

TEST_F(AchievementTest, ARecordWithoutTheArtMapGetsSevenEmptyGroups) {
    // Puts the record in the state of one saved without the map; AddArt must create all seven
    // groups before it stores the item.
    DataInterface::Data()->ArtsByLevels.reset();
    manager_->AddArt(Item(4, 0));
    ASSERT_TRUE(DataInterface::Data()->ArtsByLevels);
    EXPECT_EQ(DataInterface::Data()->ArtsByLevels->size(), 7u);
    EXPECT_EQ(DataInterface::Data()->ArtsByLevels->at(4), (std::vector<std::string>{Item(4, 0)}));
}

struct SpotCase {
    const char* name;
    bool level;  // UnlockLevel, else Touch
    int value;
    int index;  // in IDs, -1 for nothing
};

class SpotTest : public AchievementTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(SpotTest, UnlocksItsAchievementOrNothing) {
    const SpotCase& c = GetParam();
    if (c.level) manager_->UnlockLevel(c.value);
    else manager_->Touch(c.value);
    std::set<std::string> expected;
    // The cast comes after the sign check, since -1 as a size_t would be a huge index.
    if (c.index >= 0) expected.insert(manager_->IDs[size_t(c.index)]);
    EXPECT_EQ(AllUnlocked(), expected);
}

// The values just outside each range matter because IDs is one list. Entries 7 and 8 exist but are
// not levels, and spot -1 would land on 15 - 1 = 14, the all-art achievement, if it were not
// refused. Spot 5 would give 20, one past the end.
INSTANTIATE_TEST_SUITE_P(Values, SpotTest,
                         ::testing::Values(SpotCase{"Level0", true, 0, 0}, SpotCase{"Level6", true, 6, 6},
                                           SpotCase{"Level7", true, 7, -1}, SpotCase{"Level8", true, 8, -1},
                                           SpotCase{"LevelMinus1", true, -1, -1}, SpotCase{"Pig", false, 0, 15},
                                           SpotCase{"Cat", false, 2, 17}, SpotCase{"Tree", false, 4, 19},
                                           SpotCase{"SpotMinus1", false, -1, -1}, SpotCase{"Spot5", false, 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementTest, TouchSpotAnswersOnlyThePlayer) {
    auto spot = [](const char* name, int id, float x) {
        engine::GameObject* go = engine::CreateGameObject(name);
        // Built inactive, so that the position, trigger box and id are in place before the object
        // goes live.
        go->SetActive(false);
        go->transform().SetPosition({x, 0, 0});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        go->AddComponent<AchievementTrigger>()->id = id;
        go->SetActive(true);
    };
    auto visitor = [](const char* tag, float x) {
        engine::GameObject* go = engine::CreateGameObject(tag);
        go->SetActive(false);
        go->SetTag(tag);
        go->transform().SetPosition({x, 0, 0});
        go->AddComponent<engine::BoxCollider>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity and contacts do not move the visitor off the spot.
        body->isKinematic = true;
        go->SetActive(true);
    };
    spot("Hand", 1, 0);
    // Id 9 is outside the five spots, so the player standing on it at x = 10.2 must unlock
    // nothing.
    spot("Nowhere", 9, 10);
    visitor("NPC", 0.2f);
    Step(0.02);
    EXPECT_TRUE(AllUnlocked().empty());
    visitor("Player", -0.2f);
    visitor("Player", 10.2f);
    Step(0.02);
    EXPECT_EQ(AllUnlocked(), (std::set<std::string>{AchievementManager::HAND}));
}

TEST_F(AchievementTest, ASecondManagerIsDestroyedAtOnce) {
    engine::GameObject* other = engine::CreateGameObject("Other");
    auto* second = other->AddComponent<AchievementManager>();
    engine::Ref<engine::GameObject> ref(other);
    second->Initialize();
    // Checked without a step, so the object has to be destroyed inside Initialize; second must not
    // be used after that call.
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(AchievementManager::Instance(), manager_);
}

// Built on GameTest directly, because the constructor of AchievementTest would load the save data.
class NoDataTest : public test::GameTest {};

TEST_F(NoDataTest, WithoutSaveDataTheManagerHasNoBackEndAndUnlocksNothing) {
    test::LogCapture log;
    auto* manager = engine::CreateGameObject("Boot")->AddComponent<AchievementManager>();
    manager->Initialize();
    EXPECT_TRUE(log.Has("Data NULL", engine::LogLevel::Error));
    EXPECT_EQ(manager->achievementPlatform(), nullptr);
    EXPECT_FALSE(manager->IsInitialized());
    // Both calls have to be harmless while there is no back-end.
    manager->UnlockLevel(0);
    manager->AddArt("nebbia 1");
    // Loaded only now, so that the flag can be read and shown not to have been set by the calls
    // above.
    DataInterface::Initialize();
    DataInterface::Load();
    EXPECT_FALSE(DataInterface::GetBool(AchievementManager::LEVEL_0 + "_unlocked_local"));
}

}  // namespace
