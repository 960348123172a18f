// The drawing surface's size and full-screen state, and the dynamic-resolution scale of cameras.
#pragma once

namespace engine {

struct Screen {
    // Pixel size of the window's drawable area (or of the offscreen surface). Without a render module it
    // keeps whatever was set last (1280 × 720 at start), so headless code can read a plausible size.
    static int width();
    static int height();
    // The render module reports the surface size here; tests without a window may set it too.
    static void SetResolution(int width, int height);

    static bool fullScreen();
    // Asks for full screen (or a window); the render module applies it at its next frame.
    static void SetFullScreen(bool fullScreen);
};

// Cameras that allow dynamic resolution draw at these fractions of their target's size.
struct ScalableBufferManager {
    static float widthScaleFactor();
    static float heightScaleFactor();
    // Both factors are clamped to 0.05..1.
    static void ResizeBuffers(float widthScale, float heightScale);
};

}  // namespace engine
