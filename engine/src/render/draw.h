// Internal: drawing the renderers one camera sees into the bound target.
#pragma once

namespace engine {

class Camera;

namespace draw {
// Culls by layer and view volume, sorts (queue, sorting order, then material and distance for opaque
// queues, far to near for transparent ones), batches sprites that share material and texture, and draws.
void DrawRenderers(Camera& camera);
// Sprites of different textures that share no pixel are batched together (on by default).
void SetRegroupSprites(bool enabled);
bool RegroupSprites();
// Frees the batch buffers (the device is going away).
void ReleaseResources();
}  // namespace draw

}  // namespace engine
