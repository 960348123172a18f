// The frame-rate target as the executable applies it (the engine applies the screen's sleep itself).
#pragma once

namespace engine {
class Engine;
}

namespace app {

// The duration of one headless frame: one frame at the game's frame-rate target (60 when it has none).
double HeadlessFrameSeconds(const engine::Engine& engine);

}  // namespace app
