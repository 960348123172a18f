// Internal: drawing the interface (screen canvases: images and texts) over the cameras' pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class RenderTexture;

namespace ui_draw {
// Draws every active screen canvas, by sorting order, into target (whose size is the screen's).
void DrawCanvases(RenderTexture& target);
void ReleaseResources();
}  // namespace ui_draw

}  // namespace engine
