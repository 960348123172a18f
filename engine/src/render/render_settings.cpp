// Scene render settings (kept on a component of the scene), lights and the GI flag.
#include "engine/render/render_settings.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/render_module.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
// Stores fog and ambient values per scene in a SceneRenderSettings component on a root object, and
// keeps a list of enabled lights. Of and Current hand out writable settings and create the
// component when the scene has none; Active reads only and falls back to shared defaults. Lights
// join the list in OnEnable and leave it in OnDisable or their destructor.
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}

// Looks at root objects only and takes the first match; a settings component on a child object is
// not found.
SceneRenderSettings* FindIn(Scene& scene) {
    for (GameObject* root : scene.rootObjects())
        if (auto* s = root->GetComponent<SceneRenderSettings>()) return s;
    return nullptr;
}
}  // namespace

void RenderSettings::Describe(StructBuilder<RenderSettings>& b) {
    ENGINE_FIELD(b, fog);
    ENGINE_FIELD(b, fogMode);
    ENGINE_FIELD(b, fogColor);
    ENGINE_FIELD(b, fogDensity);
    ENGINE_FIELD(b, fogStartDistance);
    ENGINE_FIELD(b, fogEndDistance);
    ENGINE_FIELD(b, ambientLight);
}

RenderSettings& RenderSettings::Of(Scene& scene) {
    if (SceneRenderSettings* s = FindIn(scene)) return s->settings;
    // A scene without settings gets an object holding the defaults, made in that scene.
    Scene* previous = &SceneManager::GetActiveScene();
    // CreateGameObject is given no scene, so the target is made active around the creation and the
    // previous scene restored afterwards.
    if (previous != &scene) SceneManager::SetActiveScene(scene);
    GameObject* go = CreateGameObject("RenderSettings");
    auto* s = go->AddComponent<SceneRenderSettings>();
    if (previous != &scene) SceneManager::SetActiveScene(*previous);
    return s->settings;
}

RenderSettings& RenderSettings::Current() { return Of(SceneManager::GetActiveScene()); }

const RenderSettings& RenderSettings::Active() {
    static const RenderSettings defaults;
    if (!Engine::HasCurrent()) return defaults;
    SceneRenderSettings* s = FindIn(SceneManager::GetActiveScene());
    return s ? s->settings : defaults;
}

void SceneRenderSettings::Describe(TypeBuilder<SceneRenderSettings>& t) { ENGINE_FIELD(t, settings); }

void Light::Describe(TypeBuilder<Light>& t) {
    ENGINE_FIELD(t, type);
    ENGINE_FIELD(t, color);
    ENGINE_FIELD(t, intensity);
    ENGINE_FIELD(t, range);
}

const std::vector<Light*>& Light::allLights() { return Lights(); }
// The list holds plain pointers, so a light still listed when it is destroyed has to be taken out
// here.
Light::~Light() { std::erase(Lights(), this); }
void Light::OnEnable() {
    if (std::find(Lights().begin(), Lights().end(), this) == Lights().end()) Lights().push_back(this);
}
void Light::OnDisable() { std::erase(Lights(), this); }

bool DynamicGI::isConverged() {
    RenderModule* m = RenderModule::Current();
    // With no render module there are no frames to wait for, so the answer is true.
    return !m || m->activeSceneFrames() >= kFramesToConverge;
}

}  // namespace engine
