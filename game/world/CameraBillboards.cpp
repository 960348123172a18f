// The camera billboards. An invisible drawing costs one visibility test and nothing else.
#include "game/world/CameraBillboards.h"

#include "engine/scene/game_object.h"

namespace game {

// Turns objects to the main camera in LateUpdate, skipping those whose renderer is not visible.
// Each class caches the camera in a static reference, filled by Awake or by the next LateUpdate
// that finds it empty.
engine::Ref<engine::Camera> Billboard::camera;
engine::Ref<engine::Camera> VerticalBillboard::camera;

engine::Quat FacingCamera(const engine::Quat& cameraRotation) {
    return engine::math::LookRotation(cameraRotation * engine::Vec3(0, 0, -1), cameraRotation * engine::Vec3(0, 1, 0));
}

engine::Quat FacingCameraUpright(const engine::Quat& cameraRotation, const engine::Quat& current) {
    const engine::Vec3 d = cameraRotation * engine::Vec3(0, 0, -1);
    const engine::Vec3 flat(d.x, 0, d.z);
    // Looking straight down gives d = (0, 1, 0), whose flat part has no length and so no direction
    // to turn to.
    if (glm::dot(flat, flat) < 1e-12f) return current;  // a camera looking straight down names no bearing
    return engine::math::LookRotation(flat);
}

namespace {
engine::Renderer* FirstRendererInChildren(engine::GameObject& go) {
    // Starts at the children, so a renderer on the object itself is not considered.
    for (engine::Transform* child : go.transform().children())
        if (auto* r = child->gameObject().GetComponentInChildren<engine::Renderer>(true)) return r;
    return nullptr;
}
}  // namespace

void Billboard::Awake() {
    engine::Renderer* r = GetComponent<engine::Renderer>();
    rend_ = r ? r : FirstRendererInChildren(gameObject());
    if (!camera) camera = engine::Camera::main();
}

// Clears the reference for the remaining instances too; their next LateUpdate fetches it again.
void Billboard::OnDestroy() { camera = nullptr; }

void Billboard::LateUpdate() {
    // An object with no renderer found skips the test and is still turned.
    if (engine::Renderer* r = rend_.get(); r && !r->isVisible()) return;
    if (!camera) camera = engine::Camera::main();
    engine::Camera* cam = camera.get();
    if (!cam) return;
    transform().SetRotation(FacingCamera(cam->transform().rotation()));
}

void VerticalBillboard::Awake() {
    rend_ = FirstRendererInChildren(gameObject());
    if (!camera) camera = engine::Camera::main();
}

void VerticalBillboard::OnDestroy() { camera = nullptr; }

void VerticalBillboard::LateUpdate() {
    if (engine::Renderer* r = rend_.get(); r && !r->isVisible()) return;
    if (!camera) camera = engine::Camera::main();
    engine::Camera* cam = camera.get();
    if (!cam) return;
    transform().SetRotation(FacingCameraUpright(cam->transform().rotation(), transform().rotation()));
}

}  // namespace game
