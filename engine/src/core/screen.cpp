// Screen size and the display's sleep.
#include "engine/core/screen.h"

#include <SDL.h>

namespace engine {
namespace {
int g_width = 1280;
int g_height = 720;
bool g_fullScreen = false;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
// Takes both values or neither: 1920 by 0 leaves the old size, so neither stored dimension drops
// to zero.
void Screen::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        g_width = width;
        g_height = height;
    }
}

bool Screen::fullScreen() { return g_fullScreen; }
void Screen::SetFullScreen(bool fullScreen) { g_fullScreen = fullScreen; }

// False means SDL video is not up yet, and Engine::Frame then tries again next frame.
bool Screen::ApplySleepTimeout(int sleepTimeout) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (sleepTimeout == -1) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
    return true;
}

}  // namespace engine
