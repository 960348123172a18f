// The engine's type registration (one function per folder) and the standard modules in frame order.
#include "engine/register.h"

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/debug/debug_overlay.h"
#include "engine/engine.h"
#include "engine/imgui/imgui_module.h"
#include "engine/input/input_module.h"
#include "engine/render/render_module.h"
#include "engine/nav/nav_module.h"
#include "engine/particles/particles_module.h"
#include "engine/physics/physics_module.h"
#include "engine/services/services_module.h"
#include "engine/storage/storage_module.h"
#include "engine/tween/tween_module.h"
#include "src/register_types.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterUiTypes();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterParticlesTypes();
    RegisterFlockTypes();
    RegisterSceneTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
}

void InstallModules(Engine& engine, const ModuleOptions& options) {
    // Input first: its GatherInput opens the frame and other modules subscribe to its SDL events.
    InputModule::Options input;
    input.backend = options.scriptedInput || options.headless ? InputModule::BackendKind::Scripted : InputModule::BackendKind::Sdl;
    engine.AddModule(std::make_unique<InputModule>(input));
    if (!engine.Get<StorageModule>()) engine.AddModule(std::make_unique<StorageModule>());
    // Game-service answers are delivered right after input, so the whole frame sees them.
    if (!engine.Get<services::ServicesModule>()) engine.AddModule(std::make_unique<services::ServicesModule>(options.services));
    PhysicsModule::Of(engine);
    NavModule::Of(engine);
    if (!engine.Get<tween::TweenModule>()) engine.AddModule(std::make_unique<tween::TweenModule>());
    ParticlesModule::Of(engine);
    if (!engine.Get<AudioModule>()) {
        AudioModule::Options audio;
        audio.device = !options.headless;  // headless runs mix on the game clock
        engine.AddModule(std::make_unique<AudioModule>(audio));
    }
    // Rendering: a window unless headless; headless runs draw offscreen only when asked to.
    if (!options.headless || options.offscreenRender) {
        RenderModuleOptions ro;
        ro.surface = options.headless ? RenderModuleOptions::Surface::Offscreen : RenderModuleOptions::Surface::Window;
        ro.width = options.width;
        ro.height = options.height;
        ro.fullScreen = options.fullScreen;
        ro.gles = options.gles;
        ro.title = options.title;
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
    // The debug overlay gathers its shapes before the immediate-mode interface draws them.
    DebugOverlay::Of(engine);
    // The immediate-mode interface: built after the scene and the canvases are drawn, and drawn over them.
    if (!engine.Get<ImGuiModule>()) engine.AddModule(std::make_unique<ImGuiModule>());
}

}  // namespace engine
