// The dynamic-resolution factors.
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {
namespace {
// Holds the two dynamic-resolution factors; ResizeBuffers clamps both to 0.05 through 1, so
// requests of 0 and 2 are stored as 0.05 and 1.
float g_scaleW = 1, g_scaleH = 1;
}  // namespace

float ScalableBufferManager::widthScaleFactor() { return g_scaleW; }
float ScalableBufferManager::heightScaleFactor() { return g_scaleH; }
void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
    g_scaleW = std::clamp(widthScale, 0.05f, 1.0f);
    g_scaleH = std::clamp(heightScale, 0.05f, 1.0f);
}

}  // namespace engine
