// The application settings the game changes while it runs: the frame-rate target and the screen's sleep.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// The duration of one headless frame: one frame at the game's frame-rate target (60 when it has none).
double HeadlessFrameSeconds(const engine::Engine& engine);

// Keeps the screen awake while the game asks for it (sleep time-out -1), and lets it sleep otherwise.
// Changes are applied when the setting changes; nothing happens without a window.
class ScreenSleep {
public:
    void Apply(const engine::Engine& engine, bool windowed);

private:
    int applied_ = -2;  // the system's setting until the game says otherwise
};

}  // namespace app
