// The autoplay's event lines: what it reports as the inventory and the level change, and how the
// route's waits take the events.
#include <gtest/gtest.h>

#include "game/autoplay/AutoplayEvents.h"

using game::AutoplayEvent;
using game::AutoplayEvents;
using game::AutoplayObservation;

namespace {

// Builds one frame's observation inside the level. The flag fresh marks the inventory as a new
// one, which these tests use for both the first start and a reload; the other flags default to off
// so that a call names only what differs.
AutoplayObservation In(std::vector<std::string> items, bool fresh = false, bool dying = false, bool ending = false) {
    AutoplayObservation o;
    o.inLevel = true;
    o.newInventory = fresh;
    o.items = std::move(items);
    o.dying = dying;
    o.levelEnding = ending;
    return o;
}

// The lines without their time stamps.
std::vector<std::string> Texts(const std::vector<std::string>& lines) {
    // Cuts after the first " s  ", four characters long, so "[autoplay]     3.0 s  death" becomes
    // "death". A line without that marker would be cut in the wrong place.
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(l.substr(l.find(" s  ") + 4));
    return out;
}

TEST(AutoplayEventsTest, AWholeRunReadsAsOneLinePerEvent) {
    AutoplayEvents ev(0);
    std::vector<std::string> lines;
    float t = 0;
    // The clock advances before each call, so the first observation is made at 1 s and the n-th at
    // n s.
    auto see = [&](const AutoplayObservation& o) { ev.Observe(o, t += 1, lines); };
    see(AutoplayObservation{});  // still loading: nothing
    see(In({}, true));
    see(In({"a"}));
    see(In({"a"}));
    see(In({"a", "b", "c"}));  // two in one frame
    see(In({"a", "b"}));
    see(In({}));               // two lost in one frame, last first
    // The dying flag stays up for two frames but must give a single "death" line; the level end
    // below is held the same way.
    see(In({}, false, true));
    see(In({}, false, true));
    see(In({}, true));         // the reloaded level
    see(In({"c"}));
    see(In({"c"}, false, false, true));
    see(In({"c"}, false, false, true));
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{
                                "level 0 started", "item taken: a (carrying 1)", "item taken: b (carrying 2)",
                                "item taken: c (carrying 3)", "item lost: c (carrying 2)", "item lost: b (carrying 1)",
                                "item lost: a (carrying 0)", "death", "level 0 restarted", "item taken: c (carrying 1)",
                                "level end, carrying 1: c"}));
    // The loading frame at 1 s adds no line and the start at 2 s is lines[0], so the first item,
    // seen at 3 s, is lines[1]. The stamp is 22 characters: 10 for the tag, 5 spaces, 3 for the
    // number and 4 for " s  ".
    EXPECT_EQ(lines[1].substr(0, 22), "[autoplay]     3.0 s  ");
    // Counts run on across the reload: a, b and c before the death, then c again after it.
    EXPECT_EQ(ev.happened(AutoplayEvent::ItemTaken), 4);
    EXPECT_EQ(ev.happened(AutoplayEvent::ItemLost), 3);
    EXPECT_EQ(ev.happened(AutoplayEvent::LevelStart), 2);  // a restart is also a start
    EXPECT_EQ(ev.happened(AutoplayEvent::Restart), 1);
    EXPECT_EQ(ev.carried(), std::vector<std::string>{"c"});
}

TEST(AutoplayEventsTest, ItemsAlreadyCarriedWhenTheLevelStartsAreNotReportedAsTaken) {
    AutoplayEvents ev(2);
    std::vector<std::string> lines;
    // The first observation already carries x and y with a new inventory, so they become the
    // baseline to compare against. The second holds the same items and adds no line.
    ev.Observe(In({"x", "y"}, true), 0, lines);
    ev.Observe(In({"x", "y"}), 1, lines);
    EXPECT_EQ(Texts(lines), std::vector<std::string>{"level 2 started"});
    EXPECT_EQ(ev.carried().size(), 2u);
}

TEST(AutoplayEventsTest, EachWaitTakesOneOccurrenceAndEarlierOnesAreKept) {
    AutoplayEvents ev(0);
    std::vector<std::string> lines;
    ev.Observe(In({}, true), 0, lines);
    EXPECT_FALSE(ev.Consume(AutoplayEvent::ItemTaken));
    ev.Observe(In({"a"}), 1, lines);
    ev.Observe(In({"a", "b"}), 2, lines);
    EXPECT_TRUE(ev.Consume(AutoplayEvent::ItemTaken));
    EXPECT_TRUE(ev.Consume(AutoplayEvent::ItemTaken));
    EXPECT_FALSE(ev.Consume(AutoplayEvent::ItemTaken));
    // The level start came before both items, yet it is still there to be taken: each kind of
    // event is consumed separately.
    EXPECT_TRUE(ev.Consume(AutoplayEvent::LevelStart));
    EXPECT_FALSE(ev.Consume(AutoplayEvent::Death));
}

}  // namespace
