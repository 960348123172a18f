// Camera zoom.
#include "game/player/CameraZoom.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

// The camera component comes with the rendering module; without it the zoom keeps its own value.
#if __has_include("engine/render/camera.h")
#include "engine/render/camera.h"
#define GAME_CAMERA_ZOOM_HAS_CAMERA 1
#endif

namespace game {

void CameraZoom::Start() {
#ifdef GAME_CAMERA_ZOOM_HAS_CAMERA
    if (auto* cam = GetComponent<engine::Camera>()) fov_ = cam->fieldOfView;
#endif
    baseFOV = fov_;
}

void CameraZoom::Update() {
#ifdef GAME_CAMERA_ZOOM_HAS_CAMERA
    auto* cam = GetComponent<engine::Camera>();
    if (cam) fov_ = cam->fieldOfView;
#endif
    targetFOV = engine::Input::GetButton("Fire2") ? zoomFOV : baseFOV;
    fov_ = engine::math::Lerp(fov_, targetFOV, zoomSpeed * engine::Time::DeltaTime());
#ifdef GAME_CAMERA_ZOOM_HAS_CAMERA
    if (cam) cam->fieldOfView = fov_;
#endif
}

}  // namespace game
