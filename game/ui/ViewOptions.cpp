// The view options.
#include "game/ui/ViewOptions.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/storage/prefs.h"
#include "game/player/CameraZoom.h"
#include "game/player/MouseLook.h"
#include "game/ui/PauseMenu.h"

namespace game {

// Keeps two view settings in the preference store and copies them to the main camera. The setters
// write the preference first and then call Apply, which reads it back, so the stored and applied
// values agree. Update compares camera ids and calls Apply only when the main camera is not the
// one last served.
void ViewOptions::Describe(engine::TypeBuilder<ViewOptions>& t) {
    ENGINE_FIELD(t, fovSlider);
    ENGINE_FIELD(t, invertYToggle);
    ENGINE_METHOD(t, SetFOV);
    ENGINE_METHOD(t, SetInvertY);
}

void ViewOptions::Awake() {
    // The controls show what is stored, without storing anything back.
    if (auto* s = fovSlider.get(); s && engine::Prefs::HasKey(PauseMenu::kFovKey))
        s->SetValueWithoutNotify(engine::Prefs::GetFloat(PauseMenu::kFovKey));
    if (auto* t = invertYToggle.get()) t->SetIsOnWithoutNotify(engine::Prefs::GetInt(PauseMenu::kInvertYKey) > 0);
}

void ViewOptions::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (cam && cam->id() != appliedTo_) Apply();
}

void ViewOptions::SetFOV(float degrees) {
    engine::Prefs::SetFloat(PauseMenu::kFovKey, degrees);
    Apply();
}

void ViewOptions::SetInvertY(bool inverted) {
    engine::Prefs::SetInt(PauseMenu::kInvertYKey, inverted ? 1 : 0);
    Apply();
}

void ViewOptions::Apply() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    appliedTo_ = cam->id();
    // With nothing stored, the camera keeps its own field of view.
    if (engine::Prefs::HasKey(PauseMenu::kFovKey)) {
        const float fov = engine::Prefs::GetFloat(PauseMenu::kFovKey);
        // The zoom's base value is set together with the camera's, so the two do not disagree.
        if (auto* zoom = cam->GetComponent<CameraZoom>()) zoom->baseFOV = fov;
        cam->fieldOfView = fov;
    }
    if (auto* look = cam->GetComponent<MouseLook>()) look->invertY = engine::Prefs::GetInt(PauseMenu::kInvertYKey) > 0;
}

}  // namespace game
