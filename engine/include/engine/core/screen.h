// The screen (or window) size in pixels, as the platform reports it; 1280 x 720 when there is none.
#pragma once

namespace engine {

struct Screen {
    static int width();
    static int height();
    // Set by the window when it opens or resizes (and by tests).
    static void SetSize(int width, int height);
    // Full screen or a window; a change is carried out by the render module at its next frame.
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    // Keeps the display awake (-1: the screen saver and sleep are off) or leaves it to the system (any other
    // value). False when there is no display to tell yet; the engine then tries again next frame.
    static bool ApplySleepTimeout(int sleepTimeout);
};

}  // namespace engine
