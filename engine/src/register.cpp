// The list of the engine's component types and modules; each module adds its line here.
#include "engine/register.h"

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input_module.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fade.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite.h"
#include "engine/scene/type.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_module.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/storage_module.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {

void RegisterAudioTypes();  // engine/src/audio/audio_types.cpp

void RegisterEngineTypes() {
    // Interface (bases before the types that extend them).
    RegisterType<ui::RectTransform>("RectTransform");
    RegisterType<ui::Canvas>("Canvas");
    RegisterType<ui::CanvasScaler>("CanvasScaler");
    RegisterType<ui::CanvasGroup>("CanvasGroup");
    RegisterType<ui::Graphic>("Graphic");
    RegisterType<ui::Image, ui::Graphic>("Image");
    RegisterType<ui::Text, ui::Graphic>("Text");
    RegisterType<ui::Selectable>("Selectable");
    RegisterType<ui::Button, ui::Selectable>("Button");
    RegisterType<ui::Slider, ui::Selectable>("Slider");
    RegisterType<ui::Dropdown, ui::Selectable>("Dropdown");
    RegisterType<ui::Toggle, ui::Selectable>("Toggle");
    RegisterType<ui::EventSystem>("EventSystem");
    // Rendering.
    RegisterType<Camera>("Camera");
    RegisterType<MeshFilter>("MeshFilter");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<SpriteRenderer>("SpriteRenderer");
    RegisterType<ParticleRenderer>("ParticleRenderer");
    RegisterType<Light>("Light");
    RegisterType<SceneRenderSettings>("RenderSettings");
    RegisterType<CameraFade>("CameraFade");
    // Physics and navigation.
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<MeshCollider>("MeshCollider");
    RegisterType<CharacterController>("CharacterController");
    RegisterType<Rigidbody>("Rigidbody");
    RegisterType<HingeJoint>("HingeJoint");
    RegisterType<NavMeshAgent>("NavMeshAgent");
    RegisterType<NavMeshSurface>("NavMeshSurface");
    RegisterAudioTypes();
}

void InstallModules(Engine& engine, const ModuleOptions& options) {
    // Input first: its GatherInput opens the frame and other modules subscribe to its SDL events.
    InputModule::Options input;
    input.backend = options.scriptedInput || options.headless ? InputModule::BackendKind::Scripted : InputModule::BackendKind::Sdl;
    engine.AddModule(std::make_unique<InputModule>(input));
    if (!engine.Get<StorageModule>()) engine.AddModule(std::make_unique<StorageModule>());
    PhysicsModule::Of(engine);
    NavModule::Of(engine);
    if (!engine.Get<tween::TweenModule>()) engine.AddModule(std::make_unique<tween::TweenModule>());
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
