// Narrows the camera's field of view while the zoom button ("Fire2") is held.
#pragma once

#include "engine/scene/component.h"

namespace game {

class CameraZoom : public engine::Behaviour {
public:
    float zoomFOV = 30;
    float zoomSpeed = 9;
    float targetFOV = 60;
    float baseFOV = 60;  // the normal field of view

    void SetBaseFOV(float fov) { baseFOV = fov; }
    // The field of view this component last set (the camera's, when the object has one).
    float fieldOfView() const { return fov_; }

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<CameraZoom>& t) {
        ENGINE_FIELD(t, zoomFOV);
        ENGINE_FIELD(t, zoomSpeed);
        ENGINE_METHOD(t, SetBaseFOV);
    }

private:
    float fov_ = 60;
};

}  // namespace game
