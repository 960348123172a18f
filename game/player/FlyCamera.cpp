// The flight in play.
#include "game/player/FlyCamera.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "game/player/PlayerInput.h"

namespace game {

using engine::Vec3;
namespace pi = player_input;

namespace {
// An angle in 0..360 as -180..180.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

// Replaces the mouseSpeed default, so both input branches of FixedUpdate start from the same base
// rate.
void FlyCamera::Awake() { mouseSpeed = controllerSpeedRotation; }

// Rereads the transform on each enable, so a rotation made while this was disabled is kept.
void FlyCamera::OnEnable() {
    // Pitch is clamped about the level view, so an upward starting pitch (350°) must read as -10°.
    Vec3 e = transform().eulerAngles();
    // Left at 350, the pitch would be clamped to 85 in the first step and the view would snap
    // downwards.
    _angles = Vec3(Signed(e.x), Signed(e.y), Signed(e.z));
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
}

void FlyCamera::OnDisable() { engine::Cursor::SetLockState(engine::CursorLockMode::None); }

void FlyCamera::FixedUpdate() {
    if (engine::Time::TimeScale() == 0) return;
    const float look13 = pi::Axis(pi::kLookVertical), look14 = pi::Axis(pi::kLookHorizontal);
    if (pi::KeyboardOrTouch()) {
        // The sensitivity option scales only this branch. With mouseSpeed 3.6, option 0.5 and
        // scale 1, k is 1.8 degrees per step at full input.
        const float k = mouseSpeed * pi::SensitivityOption() * _mouseScaleWebGL;
        _angles.x -= look13 * k;
        _angles.y += look14 * k;
    } else {
        _angles.x -= look13 * controllerSpeedRotation;
        _angles.y += look14 * controllerSpeedRotation;
    }
    // Stopping short of 90 keeps forward from turning vertical, where yaw and roll would act about
    // the same axis.
    _angles.x = engine::math::Clamp(_angles.x, -85, 85);
    _angles.z = 0;
    engine::Transform& t = transform();
    t.SetEulerAngles(_angles);
    actualSpeed = speed;
    // Uses the rotation just set. Speed is read afresh each step, so a change made elsewhere
    // applies from the next one.
    t.SetPosition(t.position() + (t.right() * pi::Axis(pi::kMoveHorizontal) + t.forward() * pi::Axis(pi::kMoveVertical)) * actualSpeed);
}

void FlyCamera::Describe(engine::TypeBuilder<FlyCamera>& t) {
    ENGINE_FIELD(t, speed);
    ENGINE_FIELD(t, walkSpeed);
    ENGINE_FIELD(t, controllerSpeedRotation);
    ENGINE_FIELD(t, _mouseScaleWebGL);
}

}  // namespace game
