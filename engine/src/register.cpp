// The list of the engine's component types and modules; each module adds its line here.
#include "engine/register.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fade.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite.h"
#include "engine/scene/type.h"

namespace engine {

void RegisterEngineTypes() {
    // Rendering.
    RegisterType<Camera>("Camera");
    RegisterType<MeshFilter>("MeshFilter");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<SpriteRenderer>("SpriteRenderer");
    RegisterType<ParticleRenderer>("ParticleRenderer");
    RegisterType<Light>("Light");
    RegisterType<SceneRenderSettings>("RenderSettings");
    RegisterType<CameraFade>("CameraFade");
}

void InstallModules(Engine& engine, const ModuleOptions& options) {
    // Rendering: a window unless headless; headless runs draw offscreen only when asked to.
    if (!options.headless || options.offscreenRender) {
        RenderModuleOptions ro;
        ro.surface = options.headless ? RenderModuleOptions::Surface::Offscreen : RenderModuleOptions::Surface::Window;
        ro.width = options.width;
        ro.height = options.height;
        ro.fullScreen = options.fullScreen;
        ro.gles = options.gles;
        std::string error;
        auto render = RenderModule::Create(ro, &error);
        if (!render && ro.surface == RenderModuleOptions::Surface::Window) {
            LogError(Str("No window: ", error, "; drawing offscreen instead"));
            ro.surface = RenderModuleOptions::Surface::Offscreen;
            render = RenderModule::Create(ro, &error);
        }
        if (render) engine.AddModule(std::move(render));
        else LogError(Str("Nothing will be drawn: ", error));
    }
}

}  // namespace engine
