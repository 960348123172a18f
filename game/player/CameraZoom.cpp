// Camera zoom.
#include "game/player/CameraZoom.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

#include "engine/render/camera.h"

namespace game {

// Eases the camera between two angles, taking the one it has at Start as the angle to return to.
void CameraZoom::Start() {
    if (auto* cam = GetComponent<engine::Camera>()) fov_ = cam->fieldOfView;
    baseFOV = fov_;
}

void CameraZoom::Update() {
    auto* cam = GetComponent<engine::Camera>();
    if (cam) fov_ = cam->fieldOfView;
    targetFOV = engine::Input::GetButton("Fire2") ? zoomFOV : baseFOV;
    // Covers part of the remaining gap: a 0.02 s frame gives 9 * 0.02 = 0.18, so 60 heading for 30
    // becomes 54.6.
    fov_ = engine::math::Lerp(fov_, targetFOV, zoomSpeed * engine::Time::DeltaTime());
    if (cam) cam->fieldOfView = fov_;
}

}  // namespace game
