// The enemy at a grid junction: the random choice that never turns back, the single-heading rule, the
// look-ahead towards the player, and the player's trail.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/characters/GameMode.h"
#include "tests/game/characters/enemy_fixture.h"

using namespace game;

namespace {

struct ChoiceCase {
    const char* name;
    bool up, right, down, left;
    float approach;               // the enemy's heading as it reaches the junction
    std::set<int> expected;       // headings it may leave by, each about equally often
};

class JunctionChoiceTest : public test::EnemyTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(JunctionChoiceTest, NeverBackAndTheOtherWaysAboutEquallyOften) {
    const ChoiceCase& c = GetParam();
    LoadLevel(test::EnemyObject("Enemy", 0, -20, c.approach) + "," + test::JunctionObject("J", 0, 0, c.up, c.right, c.down, c.left),
              test::PlayerObject(35, 35));
    EnemyNPC* enemy = Enemy("Enemy");
    constexpr int kDraws = 600;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        enemy->TurnTo(c.approach);
        enemy->CurrentRotation = c.approach;
        Place("Enemy", 0, 1, 0);   // onto the junction: it chooses
        counts[int(std::lround(enemy->CurrentRotation)) % 360]++;
        EXPECT_NEAR(heading::Normalize(enemy->transform().eulerAngles().y), enemy->CurrentRotation, 0.01f);
        Place("Enemy", 0, 1, -20);  // away again
    }
    std::set<int> seen;
    for (auto& [h, n] : counts) seen.insert(h);
    EXPECT_EQ(seen, c.expected);
    const double share = double(kDraws) / double(c.expected.size());
    for (auto& [h, n] : counts) EXPECT_NEAR(n, share, 5 * std::sqrt(share)) << "heading " << h;
}

INSTANTIATE_TEST_SUITE_P(
    Junctions, JunctionChoiceTest,
    ::testing::Values(ChoiceCase{"cross_going_up", true, true, true, true, 0, {0, 90, 270}},
                      ChoiceCase{"cross_going_right", true, true, true, true, 90, {0, 90, 180}},
                      ChoiceCase{"cross_going_down", true, true, true, true, 180, {90, 180, 270}},
                      ChoiceCase{"cross_going_left", true, true, true, true, 270, {0, 180, 270}},
                      ChoiceCase{"tee_from_below", false, true, true, true, 0, {90, 270}},
                      ChoiceCase{"corner_straight_on_closed", false, true, true, false, 0, {90}},
                      ChoiceCase{"corridor", true, false, true, false, 180, {180}},
                      ChoiceCase{"dead_end_turns_back", false, false, true, false, 0, {180}}),
    [](const auto& info) { return std::string(info.param.name); });

class JunctionTest : public test::EnemyTest {};

TEST_F(JunctionTest, AJunctionWithoutAnOpenDirectionIsSkippedWithAWarning) {
    LoadLevel(test::EnemyObject("Enemy", 0, -20, 0) + "," + test::JunctionObject("J", 0, 0, false, false, false, false),
              test::PlayerObject(35, 35));
    Place("Enemy", 0, 1, 0);
    EXPECT_FLOAT_EQ(Enemy("Enemy")->CurrentRotation, 0);
}

struct LookCase {
    const char* name;
    float playerX, playerZ;  // the enemy reaches a cross at the origin going up (+z)
    int heading;             // heading after the junction
    bool onCentreLine;       // moved onto the junction's position
};

class LookAheadTest : public test::EnemyTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAheadTest, TheEnemyTurnsTowardsAPlayerItSees) {
    const LookCase& c = GetParam();
    LoadLevel(test::EnemyObject("Enemy", 0.3f, -20, 0) + "," + test::JunctionObject("J", 0, 0, true, true, true, true),
              test::PlayerObject(c.playerX, c.playerZ));
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) {  // whatever the draws, the player decides
        EnemyNPC* enemy = Enemy("Enemy");
        enemy->TurnTo(0);
        enemy->CurrentRotation = 0;
        Place("Enemy", 0.3f, 1, -0.2f);
        if (c.heading >= 0) {
            EXPECT_EQ(int(enemy->CurrentRotation), c.heading) << i;
            EXPECT_FLOAT_EQ(enemy->LastRotation, 0) << i;
            EXPECT_NEAR(enemy->transform().position().x, c.onCentreLine ? 0.0f : 0.3f, 1e-4f) << i;
        } else {
            seen.insert(int(std::lround(enemy->CurrentRotation)));  // left to chance
        }
        Place("Enemy", 0.3f, 1, -20);
    }
    if (c.heading < 0) {
        EXPECT_EQ(seen, (std::set<int>{0, 90, 270}));
    }
}

INSTANTIATE_TEST_SUITE_P(Players, LookAheadTest,
                         ::testing::Values(LookCase{"fifteen_ahead_crosses", 0, 15, 0, false},
                                           LookCase{"six_to_the_left_turns_left", -6, 0, 270, true},
                                           LookCase{"six_to_the_right_turns_right", 6, 0, 90, true},
                                           LookCase{"nine_to_the_left_is_out_of_reach", -9, 0, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class TrailTest : public test::EnemyTest {};

TEST_F(TrailTest, AJunctionTheyWalkOnFromMarksTheirWayForItsWaitSeconds) {
    LoadLevel(test::EnemyObject("Enemy", 0, -20, 0) + "," +
                  test::JunctionObject("J", 0, 0, true, true, true, true, R"("WaitSeconds": 2, "CheckTheseLayers": ["Player"])"),
              test::PlayerObject(0, 0, ""));
    auto* junction = engine::Find("J")->GetComponent<Waypoint>();
    Place("Player", -3, 1, 0);  // walks off to the left
    EXPECT_TRUE(junction->ForceRotation);
    EXPECT_FLOAT_EQ(junction->ForcedRotation, 270);
    // An enemy arriving now goes the player's way, whatever it would draw.
    Place("Player", -30, 1, 0);  // out of the look-ahead's reach
    EnemyNPC* enemy = Enemy("Enemy");
    Place("Enemy", 0.2f, 1, 0);
    EXPECT_FLOAT_EQ(enemy->CurrentRotation, 270);
    EXPECT_NEAR(enemy->transform().position().x, 0, 1e-4f);  // a turn puts it on the junction
    Place("Enemy", 0, 1, -20);
    // The mark lasts its seconds.
    Step(1.0 / 60.0, 100);
    EXPECT_TRUE(junction->ForceRotation);
    Step(1.0 / 60.0, 25);
    EXPECT_FALSE(junction->ForceRotation);
}

TEST_F(TrailTest, TheNewestMarkWinsAndOnlyTheTargetLayerLeavesOne) {
    LoadLevel(test::JunctionObject("J", 0, 0, true, true, true, true, R"("WaitSeconds": 2, "CheckTheseLayers": ["Player"])"),
              test::PlayerObject(0, 0, ""));
    auto* junction = engine::Find("J")->GetComponent<Waypoint>();
    Place("Player", 0, 1, -3);  // down
    EXPECT_FLOAT_EQ(junction->ForcedRotation, 180);
    Place("Player", 0, 1, 0);
    Place("Player", 3, 1, 0);   // then right: the newer mark
    EXPECT_FLOAT_EQ(junction->ForcedRotation, 90);
    Step(1.0 / 60.0, 130);
    EXPECT_FALSE(junction->ForceRotation);
    // The player's layer is the only one that counts.
    junction->TargetLayer = 0;
    Place("Player", 0, 1, 0);
    Place("Player", 0, 1, 3);
    EXPECT_FALSE(junction->ForceRotation);
}

}  // namespace
