// What the autoplay notices as a person following the run would: the level starting and restarting,
// items taken and lost, the death and the level's end. It compares what it observes each frame with
// what it observed the frame before, writes one line per event and keeps a count of each for the
// route's waits.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayRoute.h"

namespace game {

// One frame's look at the game.
struct AutoplayObservation {
    bool inLevel = false;        // the route's level is running, with its inventory
    bool newInventory = false;   // the inventory is not the one of the last frame (the level was loaded)
    std::vector<std::string> items;  // carried, in pick-up order
    bool dying = false;
    bool levelEnding = false;    // the level's end has been reached
};

class AutoplayEvents {
public:
    explicit AutoplayEvents(int level) : level_(level) {}

    // Takes this frame's observation; adds a line per event to lines.
    void Observe(const AutoplayObservation& o, float seconds, std::vector<std::string>& lines);

    // Takes one occurrence of the event that has not been taken yet; false when there is none.
    bool Consume(AutoplayEvent e);
    int happened(AutoplayEvent e) const { return happened_[size_t(e)]; }
    const std::vector<std::string>& carried() const { return carried_; }

private:
    void Add(AutoplayEvent e, float seconds, const std::string& text, std::vector<std::string>& lines);

    int level_;
    std::array<int, kAutoplayEventCount> happened_{}, consumed_{};
    std::vector<std::string> carried_;
    bool dying_ = false;
    bool ending_ = false;
    bool started_ = false;
    bool diedSinceStart_ = false;
};

// "livello 1 (1), livello 1 (2)"
std::string JoinItems(const std::vector<std::string>& items);

}  // namespace game
