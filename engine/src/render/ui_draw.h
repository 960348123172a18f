// Internal: drawing the interface. Screen canvases go over the cameras' pictures; camera canvases and
// world canvases are drawn by their camera, in its pass, after its objects.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Camera;
class RenderTexture;

namespace ui_draw {
// Draws every active overlay canvas (and camera canvas without its camera), by sorting order, into
// target (whose size is the screen's). Once a frame, after the cameras.
void DrawCanvases(RenderTexture& target);
// Draws the camera canvases whose camera this is and the world canvases on layers it sees, with its
// matrices; viewport: where its image lies in the bound target (x, y, width, height in pixels).
void DrawCameraCanvases(Camera& camera, Vec4 viewport);
void ReleaseResources();
}  // namespace ui_draw

}  // namespace engine
