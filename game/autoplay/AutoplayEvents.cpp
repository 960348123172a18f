// The autoplay's event lines.
#include "game/autoplay/AutoplayEvents.h"

#include <cstdio>

namespace game {

std::string JoinItems(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += (s.empty() ? "" : ", ") + i;
    return s;
}

// The count goes up together with the line, indexed by the event's number, so each line written
// here is also one occurrence that Consume can hand out.
void AutoplayEvents::Add(AutoplayEvent e, float seconds, const std::string& text, std::vector<std::string>& lines) {
    ++happened_[size_t(e)];
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[autoplay] %7.1f s  ", double(seconds));
    lines.push_back(stamp + text);
}

void AutoplayEvents::Observe(const AutoplayObservation& o, float seconds, std::vector<std::string>& lines) {
    // Outside the level nothing is compared or stored, so the next observation inside it is still
    // measured against the last one made there.
    if (!o.inLevel) return;
    const std::string level = "level " + std::to_string(level_);
    if (o.newInventory || !started_) {
        if (!started_) {
            Add(AutoplayEvent::LevelStart, seconds, level + " started", lines);
        } else {
            Add(AutoplayEvent::Restart, seconds, level + (diedSinceStart_ ? " restarted" : " loaded again"), lines);
            // A reload counts as a level start too, but without a second line, so a wait for
            // either event is met by it.
            ++happened_[size_t(AutoplayEvent::LevelStart)];
        }
        started_ = true;
        diedSinceStart_ = false;
        // The first look at an inventory only sets the baseline: items already carried, or a death
        // already under way, give no event of their own.
        dying_ = o.dying;
        ending_ = o.levelEnding;
        carried_ = o.items;
        return;
    }
    if (o.items != carried_) {
        // Items come at the end of the list and the last ones go first: what no longer matches the
        // old list was lost (last first), what follows the common part was taken.
        size_t common = 0;
        while (common < carried_.size() && common < o.items.size() && carried_[common] == o.items[common]) ++common;
        // With A, B, C carried and A, D observed, common is 1: C is lost (carrying 2), then B
        // (carrying 1), then D is taken (carrying 2). Each count is the one after the change.
        while (carried_.size() > common) {
            std::string lost = carried_.back();
            carried_.pop_back();
            Add(AutoplayEvent::ItemLost, seconds, "item lost: " + lost + " (carrying " + std::to_string(carried_.size()) + ")", lines);
        }
        for (size_t i = common; i < o.items.size(); ++i) {
            carried_.push_back(o.items[i]);
            Add(AutoplayEvent::ItemTaken, seconds, "item taken: " + o.items[i] + " (carrying " + std::to_string(carried_.size()) + ")", lines);
        }
    }
    // Only the change from false to true counts, so a death lasting many frames is one event.
    if (o.dying && !dying_) {
        diedSinceStart_ = true;
        Add(AutoplayEvent::Death, seconds, "death", lines);
    }
    dying_ = o.dying;
    if (o.levelEnding && !ending_)
        Add(AutoplayEvent::LevelEnd, seconds,
            "level end, carrying " + std::to_string(carried_.size()) + (carried_.empty() ? "" : ": " + JoinItems(carried_)), lines);
    ending_ = o.levelEnding;
}

// Occurrences wait here until taken, even those from before the caller began asking: after two
// items taken, two calls return true and the third false.
bool AutoplayEvents::Consume(AutoplayEvent e) {
    const size_t i = size_t(e);
    if (consumed_[i] >= happened_[i]) return false;
    ++consumed_[i];
    return true;
}

}  // namespace game
