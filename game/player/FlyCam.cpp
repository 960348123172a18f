// The simple free camera.
#include "game/player/FlyCam.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "game/player/PlayerInput.h"

namespace game {

using engine::Vec3;
namespace pi = player_input;

// The lock suits the mouse branch of FixedUpdate, which reads movement axes and never a pointer
// position.
void FlyCam::Start() { engine::Cursor::SetLockState(engine::CursorLockMode::Locked); }

void FlyCam::FixedUpdate() {
    // At time scale 0 the step ends before the angles change, so input held during a pause does
    // not build up into a turn.
    if (engine::Time::TimeScale() == 0) return;
    const float dt = engine::Time::FixedDeltaTime();
    if (pi::LastControllerVersion() == ControllerVersion::Keyboard) {
        rotationX += engine::Input::GetAxis("Mouse X") * cameraSensitivity * dt;
        rotationY += engine::Input::GetAxis("Mouse Y") * cameraSensitivity * dt;
    } else {
        rotationX += pi::Raw(pi::kLookHorizontal) * controllerSensitivity * dt;
        rotationY += pi::Raw(pi::kLookVertical) * controllerSensitivity * dt;
    }
    engine::Transform& t = transform();
    // Yaw is the left factor, so pitch tilts about the already yawed side axis and adds no roll;
    // the -1 axis makes a positive rotationY look up. Set before the move, which uses the new
    // right and forward.
    t.SetLocalRotation(engine::math::AngleAxis(rotationX, Vec3(0, 1, 0)) * engine::math::AngleAxis(rotationY, Vec3(-1, 0, 0)));
    // No dt here: normalMoveSpeed is a distance per physics step.
    t.SetPosition(t.position() + (t.right() * pi::Axis(pi::kMoveHorizontal) + t.forward() * pi::Axis(pi::kMoveVertical)) * normalMoveSpeed);
}

void FlyCam::Describe(engine::TypeBuilder<FlyCam>& t) {
    ENGINE_FIELD(t, controllerSensitivity);
    ENGINE_FIELD(t, cameraSensitivity);
    ENGINE_FIELD(t, normalMoveSpeed);
}

}  // namespace game
