// Frame-rate target and screen sleep.
#include "frame_settings.h"

#include <SDL.h>

#include "engine/engine.h"

namespace app {

double HeadlessFrameSeconds(const engine::Engine& engine) {
    return engine.targetFrameRate > 0 ? 1.0 / engine.targetFrameRate : 1.0 / 60.0;
}

void ScreenSleep::Apply(const engine::Engine& engine, bool windowed) {
    if (!windowed || engine.sleepTimeout == applied_) return;
    applied_ = engine.sleepTimeout;
    if (applied_ == -1) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace app
