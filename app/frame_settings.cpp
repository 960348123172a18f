// The frame-rate target of headless runs.
#include "frame_settings.h"

#include "engine/engine.h"

namespace app {

double HeadlessFrameSeconds(const engine::Engine& engine) {
    return engine.targetFrameRate > 0 ? 1.0 / engine.targetFrameRate : 1.0 / 60.0;
}

}  // namespace app
