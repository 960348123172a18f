// The ghost camera.
#include "game/player/GhostLook.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/input/ControllerManager.h"

namespace game {

using engine::Vec3;

// Turns the view with the mouse and moves either the camera or, after Transition, a rigidbody.
// Update asks BeginFrame, which a derived camera can override, whether to go on, and LookAndFly
// then turns before it moves. Transition takes effect once: a second call is logged and keeps the
// first body.
void GhostLook::Transition(engine::Rigidbody* rb) {
    if (transitioned) {
        engine::Log("eek");
        return;
    }
    transitiontarget = rb;
    transitioned = true;
}

void GhostLook::Update() {
    if (BeginFrame()) LookAndFly();
}

bool GhostLook::BeginFrame() {
    if (engine::Time::TimeScale() == 0) return false;
    if (auto* cm = ControllerManager::Instance()) cm->SetIsCursoVisible(false);
    return true;
}

void GhostLook::LookAndFly() {
    engine::Transform& tr = transform();
    const engine::Quat r = tr.rotation();
    const Vec3 right = tr.right();
    engine::Quat q = engine::math::AngleAxis(-(engine::Input::GetAxisRaw("Mouse Y") * sensitivity.y), right);
    q = q * r;
    q = q * engine::math::AngleAxis(engine::Input::GetAxisRaw("Mouse X") * sensitivity.x, Vec3(0, 1, 0));
    tr.SetLocalRotation(q);
    // An active grabObject stops the movement only; the turn above is already applied.
    if (grabObject && grabObject->activeInHierarchy()) return;
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    if (transitioned) {
        if (auto* body = transitiontarget.get()) {
            engine::Transform& bt = body->transform();
            // A velocity is per second, so unlike the position step below it takes no frame time.
            body->SetVelocity((bt.forward() * v + bt.right() * h) * fspeed * movSpeed);
        }
        return;
    }
    tr.SetPosition(tr.position() + (tr.forward() * v + tr.right() * h) * engine::Time::DeltaTime() * movSpeed);
}

}  // namespace game
