// Internal: what the render module tells the renderers, and the default materials.
#pragma once

#include <memory>

namespace engine {

class Material;

namespace render_lists {
// Called by the render module once per frame it draws.
void AdvanceFrame();
// True while a render module with a device draws frames (renderers then know their visibility).
void SetDrawing(bool drawing);
bool Drawing();
}  // namespace render_lists

namespace render_defaults {
std::shared_ptr<Material> SpriteMaterial();
std::shared_ptr<Material> ParticleMaterial();
}  // namespace render_defaults

}  // namespace engine
