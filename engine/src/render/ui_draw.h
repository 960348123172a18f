// Internal: drawing the interface. Screen canvases go over the cameras' pictures; camera canvases and
// world canvases are drawn by their camera, in its pass, after its objects.
#pragma once

#include <cstddef>
#include <memory>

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

// For benchmarks: the last overlay drawing kept as it was (its quads in a buffer of their own, its
// batches), drawn again as one pre-built mesh with the same textures and clips.
struct Kept;
std::shared_ptr<Kept> KeepLastDrawing();
void DrawKept(Kept& kept, RenderTexture& target);
// The last overlay drawing's size.
size_t LastQuadCount();
size_t LastBatchCount();
}  // namespace ui_draw

}  // namespace engine
