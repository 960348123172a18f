// Drawings that turn to the camera after every update: wholly (Billboard) or about the vertical only
// (VerticalBillboard). Each class shares one camera reference among its instances.
//
// The drawing's +z side faces the camera (for the built-in Quad, whose face looks down -z, put it on a
// child turned half round).
#pragma once

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace game {

class Billboard : public engine::Behaviour {
public:
    // The camera every Billboard turns to: the main camera, fetched again once an instance is destroyed.
    static engine::Ref<engine::Camera> camera;

    void LateUpdate() override;
    static void Describe(engine::TypeBuilder<Billboard>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Renderer> rend_;  // its own, or the first among its children
};

class VerticalBillboard : public engine::Behaviour {
public:
    static engine::Ref<engine::Camera> camera;

    void LateUpdate() override;
    static void Describe(engine::TypeBuilder<VerticalBillboard>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Renderer> rend_;  // the first among its children
};

// The rotation that turns an object's +z towards the camera with the camera's roll: parallel to the
// image plane.
engine::Quat FacingCamera(const engine::Quat& cameraRotation);
// The rotation about the vertical only that turns +z towards the camera's side (current when the camera
// looks straight up or down).
engine::Quat FacingCameraUpright(const engine::Quat& cameraRotation, const engine::Quat& current);

}  // namespace game
