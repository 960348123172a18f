// The scripted player's walk through the menus before it plays a level: on the home scene it opens
// Options (and moves the music volume), the Gallery (and browses two thumbnails), About, the quit
// confirmation (on desktop; it stays), goes back to the Game tab and starts level 0 with its Play
// button; in the level it pauses and resumes once. Everything is
// done by pressing keys; the menu and the game manager are only read, to know when a step is done.
// Waits run on unscaled time, so they also pass while the game is paused.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/keys.h"

namespace engine {
class ScriptedInputBackend;
}

namespace game {

class AutoplayMenus {
public:
    enum class State { Running, Done, Failed };

    AutoplayMenus();

    // One frame: presses and releases keys on input, appends what happened to lines; on failure, why.
    State Step(engine::ScriptedInputBackend& input, float unscaledDt, std::vector<std::string>& lines, std::string& why);
    // Releases a key still held.
    void Release(engine::ScriptedInputBackend& input);

private:
    struct Action {
        enum class Kind { Until, Tap, Wait } kind;
        std::string what;              // Until: the line logged once it holds (none when empty)
        std::function<bool()> done;    // Until
        float seconds = 0;             // Until: timeout; Wait: duration
        engine::Key key = engine::Key::None;  // Tap
        std::function<std::string()> say;     // Until: more words for its line
    };
    void Until(std::string what, std::function<bool()> done, float timeout = 20);
    void Say(std::string what, std::function<std::string()> say);
    void Tap(engine::Key key, int times = 1);
    void Wait(float seconds);

    std::vector<Action> actions_;
    size_t next_ = 0;
    float time_ = 0;
    engine::Key held_ = engine::Key::None;
};

}  // namespace game
