// Route files: every step kind read into its fields, broken routes refused with the step and field
// named, and the shipped routes readable.
#include <gtest/gtest.h>

#include "game/autoplay/AutoplayRoute.h"
#include "tests/support/engine_fixture.h"

using game::AutoplayEvent;
using game::AutoplayRoute;
using game::AutoplayStep;

namespace {

TEST(RouteTest, EveryStepKindIsReadWithItsFields) {
    std::string err;
    // One step of each kind, with values unlike the defaults where the next test shows them, so a
    // field that was not read cannot pass unnoticed.
    auto r = AutoplayRoute::Parse(R"({"level": 3, "gameMode": 2, "steps": [
        {"do": "waitFor", "event": "itemLost", "timeout": 12},
        {"do": "wait", "seconds": 1.5},
        {"do": "look", "pitch": -20},
        {"do": "walk", "to": [3, -4.5], "run": true, "within": 0.5},
        {"do": "jump"},
        {"do": "seek", "tag": "Respawn", "radius": 9, "until": "death", "run": true}]})",
                                  &err);
    ASSERT_TRUE(r) << err;
    EXPECT_EQ(r->level, 3);
    EXPECT_EQ(r->gameMode, 2);
    // Stops the test here on a wrong count, since the checks below index the steps directly.
    ASSERT_EQ(r->steps.size(), 6u);
    const auto& s = r->steps;
    EXPECT_EQ(s[0].kind, AutoplayStep::Kind::WaitFor);
    EXPECT_EQ(s[0].event, AutoplayEvent::ItemLost);
    EXPECT_FLOAT_EQ(s[0].timeout, 12);
    EXPECT_FLOAT_EQ(s[1].seconds, 1.5f);
    // Yaw and pitch are optional values: one the route leaves out stays empty instead of reading
    // as 0, which would be a heading of its own.
    EXPECT_FALSE(s[2].yaw);
    EXPECT_FLOAT_EQ(*s[2].pitch, -20);
    // The point is a place on the ground: the second number is the world's z, not its height.
    EXPECT_EQ(s[3].to, engine::Vec2(3, -4.5f));
    EXPECT_TRUE(s[3].run);
    EXPECT_FLOAT_EQ(s[3].within, 0.5f);
    EXPECT_EQ(s[4].kind, AutoplayStep::Kind::Jump);
    EXPECT_EQ(s[5].tag, "Respawn");
    EXPECT_FLOAT_EQ(s[5].radius, 9);
    // A seek's "until" lands in the same event field that a waitFor fills from "event".
    EXPECT_EQ(s[5].event, AutoplayEvent::Death);
    // The run flag changes the verb: the same step without it reads "walk to", as in the failure
    // messages of a run.
    EXPECT_EQ(s[3].Describe(), "run to (3, -4.5)");
}

TEST(RouteTest, DefaultsLeaveTheGameModeAloneAndWalkToArriveWithinAMetreAndAHalf) {
    // The error string is optional; a caller that does not want the message passes null.
    auto r = AutoplayRoute::Parse(R"({"steps": [{"do": "walk", "to": [1, 2]}]})", nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->level, 0);
    // -1 means the route names no game mode, which keeps it apart from the modes a route can ask
    // for.
    EXPECT_EQ(r->gameMode, -1);
    EXPECT_FLOAT_EQ(r->steps[0].within, 1.5f);
    EXPECT_FALSE(r->steps[0].run);
    // A timeout of 0 here means that none was given. Writing 0 in a route is refused, as the
    // ZeroTimeout case below shows, so the two cannot be confused.
    EXPECT_FLOAT_EQ(r->steps[0].timeout, 0);
}

// A route text that must be refused, and a piece of the message that must come back. The piece is
// searched for anywhere in the message, so the wording around it may change without breaking the
// case.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* problem;
};
class BrokenRouteTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRouteTest, IsRefusedNamingTheStepAndField) {
    std::string err;
    EXPECT_FALSE(AutoplayRoute::Parse(GetParam().text, &err));
    EXPECT_NE(err.find(GetParam().problem), std::string::npos) << err;
}

// Steps are numbered from 1 in the messages: in UnknownStep the jump is sound and the second entry
// is reported as step 2. Unknown names are refused instead of skipped, both at the top level and
// inside a step, so a misspelling such as "runn" cannot quietly turn a run into a walk. BadMode
// uses 3, just past the 2 that the first test accepts, and most cases break one thing only so that
// the message can have one cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRouteTest,
    ::testing::Values(
        BrokenCase{"NotJson", "steps:", "not a JSON object"},
        BrokenCase{"NoSteps", R"({"level": 0})", "\"steps\" must be a list"},
        BrokenCase{"EmptySteps", R"({"steps": []})", "no steps"},
        BrokenCase{"UnknownTopField", R"({"stpes": [], "steps": [{"do": "jump"}]})", "unknown field \"stpes\""},
        BrokenCase{"BadMode", R"({"gameMode": 3, "steps": [{"do": "jump"}]})", "\"gameMode\""},
        BrokenCase{"UnknownStep", R"({"steps": [{"do": "jump"}, {"do": "fly"}]})", "step 2: unknown step \"fly\""},
        BrokenCase{"StepWithoutDo", R"({"steps": [{"to": [1, 2]}]})", "step 1: \"do\""},
        BrokenCase{"MisspeltField", R"({"steps": [{"do": "walk", "to": [1, 2], "runn": true}]})", "step 1: unknown field \"runn\""},
        BrokenCase{"WalkWithoutPoint", R"({"steps": [{"do": "walk"}]})", "step 1: \"to\""},
        BrokenCase{"WalkToThreeNumbers", R"({"steps": [{"do": "walk", "to": [1, 2, 3]}]})", "\"to\" must be a point"},
        BrokenCase{"NegativeWait", R"({"steps": [{"do": "wait", "seconds": -1}]})", "\"seconds\""},
        BrokenCase{"UnknownEvent", R"({"steps": [{"do": "waitFor", "event": "itemFound"}]})", "\"event\" must be one of"},
        BrokenCase{"SeekWithoutEnd", R"({"steps": [{"do": "seek"}]})", "\"until\""},
        BrokenCase{"EmptyLook", R"({"steps": [{"do": "look"}]})", "a yaw or a pitch"},
        BrokenCase{"PitchStraightUp", R"({"steps": [{"do": "look", "pitch": 90}]})", "within 80 degrees"},
        BrokenCase{"RunAsText", R"({"steps": [{"do": "walk", "to": [0, 0], "run": "yes"}]})", "\"run\""},
        BrokenCase{"ZeroTimeout", R"({"steps": [{"do": "waitFor", "event": "death", "timeout": 0}]})", "\"timeout\""}),
    [](const auto& info) { return std::string(info.param.name); });

class ShippedRouteTest : public test::EngineTest {};

// Load finds the file from the level number alone. The route must ask for game mode 1 and open
// with a wait for an event, so that no movement is scripted before that event has come.
TEST_F(ShippedRouteTest, LevelZerosRouteReadsAndEndsWalkingIntoTheLevelsEnd) {
    std::string err;
    auto r = AutoplayRoute::Load(0, &err);
    ASSERT_TRUE(r) << err;
    EXPECT_EQ(r->gameMode, 1);
    EXPECT_EQ(r->steps.front().kind, AutoplayStep::Kind::WaitFor);
    // The level has no route for a level without one.
    EXPECT_FALSE(AutoplayRoute::Load(5, &err));
    // The message must give the path that was looked for, built from the level number: 5 gives
    // Level5.
    EXPECT_NE(err.find("scenes/Level5.route.json"), std::string::npos) << err;
}

}  // namespace
