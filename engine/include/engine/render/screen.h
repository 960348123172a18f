// The dynamic-resolution scale of cameras (the surface's size and full-screen state are in core/screen.h).
#pragma once

#include "engine/core/screen.h"

namespace engine {

// Cameras that allow dynamic resolution draw at these fractions of their target's size.
struct ScalableBufferManager {
    static float widthScaleFactor();
    static float heightScaleFactor();
    // Both factors are clamped to 0.05..1.
    static void ResizeBuffers(float widthScale, float heightScale);
};

}  // namespace engine
