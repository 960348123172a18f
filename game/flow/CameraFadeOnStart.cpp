// The black start of a level and its fade-in, at once or when the global illumination has converged.
#include "game/flow/CameraFadeOnStart.h"

#include "engine/core/log.h"
#include "engine/render/camera_fade.h"
#include "engine/render/render_settings.h"

namespace game {

void CameraFadeOnStart::Describe(engine::TypeBuilder<CameraFadeOnStart>& t) {
    ENGINE_FIELD(t, fadeInWhenSceneStarts);
    ENGINE_FIELD(t, WaitUntilGI);
    ENGINE_FIELD(t, fadeColor);
    ENGINE_FIELD(t, fadeTime);
    ENGINE_FIELD(t, GILoaded);
    ENGINE_FIELD(t, updateFunction);
    ENGINE_METHOD(t, Fade);
    ENGINE_METHOD(t, IsFading);
}

void CameraFadeOnStart::OnEnable() { SetUpOverlay(); }
void CameraFadeOnStart::Start() { SetUpOverlay(); }

void CameraFadeOnStart::SetUpOverlay() {
    // The overlay of this scene was set up already.
    if (engine::GameObject* existing = engine::Find(engine::CameraFade::kObjectName)) {
        fade = existing;
        return;
    }
    engine::CameraFade::SetScreenOverlayColor(fadeColor);
    fade = engine::Find(engine::CameraFade::kObjectName);
    engine::Log("black screen");
    if (fadeInWhenSceneStarts && !WaitUntilGI) {
        engine::Log("startfade");
        Fade();
    }
}

void CameraFadeOnStart::Update() {
    if (updateFunction && WaitUntilGI && engine::DynamicGI::isConverged()) {
        engine::Log("gi is converged");
        GILoaded = true;
        Fade();
        updateFunction = false;
    }
}

void CameraFadeOnStart::Fade() {
    engine::Log("fading");
    engine::CameraFade::StartAlphaFade(fadeColor, true, fadeTime, 0, [] {});
}

}  // namespace game
