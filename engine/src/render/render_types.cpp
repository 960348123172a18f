// The rendering component types, made known to scene files.
#include "src/register_types.h"

#include "engine/render/camera.h"
#include "engine/render/camera_fade.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite.h"
#include "engine/scene/type.h"

namespace engine {

void RegisterRenderTypes() {
    ENGINE_REGISTER(Camera);
    ENGINE_REGISTER(MeshFilter);
    ENGINE_REGISTER(MeshRenderer);
    ENGINE_REGISTER(SpriteRenderer);
    ENGINE_REGISTER(ParticleRenderer);
    ENGINE_REGISTER(Light);
    RegisterType<SceneRenderSettings>("RenderSettings");  // the scene's settings object keeps the short name
    ENGINE_REGISTER(CameraFade);
}

}  // namespace engine
