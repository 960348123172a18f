// The autoplay's route through a level: a list of steps authored as data beside the scene
// (assets/scenes/Level<N>.route.json).
//
//   {"level": 0, "gameMode": 1, "steps": [
//     {"do": "waitFor", "event": "levelStart", "timeout": 20},   // until the event has happened
//     {"do": "wait", "seconds": 2},
//     {"do": "look", "yaw": 90, "pitch": -10},                     // either or both, degrees
//     {"do": "walk", "to": [3, 90], "run": true, "within": 1.5, "timeout": 30},
//     {"do": "jump"},
//     {"do": "seek", "tag": "NPC", "radius": 25, "until": "itemLost", "timeout": 40}]}
//
// Yaw is measured from north (+z) towards east (+x); pitch is positive upwards. Events: levelStart,
// restart, itemTaken, itemLost, death, levelEnd. A waitFor or a seek consumes one occurrence of its
// event, so an event that came during an earlier step is not missed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

enum class AutoplayEvent { LevelStart, Restart, ItemTaken, ItemLost, Death, LevelEnd };
inline constexpr int kAutoplayEventCount = 6;

// The event's name in route files ("itemTaken"), and back; nothing for an unknown name.
const char* AutoplayEventName(AutoplayEvent e);
std::optional<AutoplayEvent> ParseAutoplayEvent(const std::string& name);

struct AutoplayStep {
    enum class Kind { Wait, WaitFor, Look, Walk, Jump, Seek };
    Kind kind = Kind::Wait;
    float seconds = 0;                  // wait
    AutoplayEvent event = AutoplayEvent::LevelStart;  // waitFor; seek's "until"
    float timeout = 0;                  // waitFor, walk, seek (0: the step's own default)
    std::optional<float> yaw, pitch;    // look
    engine::Vec2 to{0, 0};              // walk: x, z
    float within = 1.5f;                // walk: arrival distance
    bool run = false;                   // walk, seek
    std::string tag = "NPC";            // seek
    float radius = 25;                  // seek

    // A short description for log lines ("walk to (3, 90)").
    std::string Describe() const;
};

struct AutoplayRoute {
    int level = 0;
    int gameMode = -1;  // -1: leave the game mode as it is
    std::vector<AutoplayStep> steps;

    // Parses route text; nothing and the problem (with the step's number and field) in error when the
    // text is not a valid route.
    static std::optional<AutoplayRoute> Parse(const std::string& text, std::string* error);
    // Reads scenes/Level<level>.route.json from the assets directory.
    static std::optional<AutoplayRoute> Load(int level, std::string* error);
    static std::string FileFor(int level);
};

}  // namespace game
