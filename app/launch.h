// Start-up helpers of the executable: going straight to a level, and the scripted demo tour.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace app {

// Once the game manager exists, skips the logo sequence and loads the requested level.
class LaunchLevel : public engine::Behaviour {
public:
    int level = 0;

protected:
    void Update() override;

private:
    bool done_ = false;
};

// Once the game manager exists, skips the logo sequence and loads a scene by name (one outside the build
// list too, such as a showcase).
class LaunchScene : public engine::Behaviour {
public:
    std::string scene;

protected:
    void Update() override;

private:
    bool done_ = false;
};

// Tours the game as a player would, through the game manager: home, level 0 to its end, level 1 with a
// pause and a resume, then home again, and quits.
class DemoDirector : public engine::Behaviour {
protected:
    void Start() override;

private:
    engine::Routine Tour();
};

// Where the game is, for the summary line.
const char* ActiveSceneName();

}  // namespace app
