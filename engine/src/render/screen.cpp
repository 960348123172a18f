// The drawing surface's size and the dynamic-resolution factors.
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = 1280, g_height = 720;
bool g_fullScreen = false;
float g_scaleW = 1, g_scaleH = 1;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetResolution(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}
bool Screen::fullScreen() { return g_fullScreen; }
void Screen::SetFullScreen(bool fullScreen) { g_fullScreen = fullScreen; }

float ScalableBufferManager::widthScaleFactor() { return g_scaleW; }
float ScalableBufferManager::heightScaleFactor() { return g_scaleH; }
void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
    g_scaleW = std::clamp(widthScale, 0.05f, 1.0f);
    g_scaleH = std::clamp(heightScale, 0.05f, 1.0f);
}

}  // namespace engine
