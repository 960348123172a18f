// A timed list of key presses for headless runs: the script names a scene, and its keys go down and up
// at the given unscaled seconds after that scene has loaded (so a pause does not hold the script).
//
//   # seconds   what      key
//   scene Level1
//   1.5  press    W
//   4.0  release  W
//   6.0  tap      P        (down for one frame)
//
// Each step is logged with the run's unscaled time ("Input script: press W at 5.617 s"), which is also
// where it falls in an --audio-capture recording.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/scene/component.h"

namespace app {

struct InputScriptStep {
    double at = 0;  // seconds after the scene loaded
    enum class Kind { Press, Release, Tap } kind = Kind::Press;
    engine::Key key{};
};

struct InputScriptText {
    std::string scene;
    std::vector<InputScriptStep> steps;  // in time order
};

// Reads a script file; nothing, with the problem (file and line) in *error, when it cannot be used.
std::optional<InputScriptText> ReadInputScript(const std::string& path, std::string* error);

class InputScript : public engine::Behaviour {
public:
    InputScriptText script;

protected:
    void Update() override;

private:
    double start_ = -1;   // unscaled time the scene was seen loaded
    size_t next_ = 0;
    std::vector<engine::Key> tapped_;  // keys to release on the next frame
};

}  // namespace app
