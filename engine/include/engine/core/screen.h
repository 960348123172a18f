// The screen (or window) size in pixels, as the platform reports it; 1280 x 720 when there is none.
#pragma once

namespace engine {

struct Screen {
    static int width();
    static int height();
    // Set by the window when it opens or resizes (and by tests).
    static void SetSize(int width, int height);
};

}  // namespace engine
