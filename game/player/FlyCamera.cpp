// The flyers.
#include "game/player/FlyCamera.h"

#include <cmath>

#include "engine/core/screen.h"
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

// FlyCamera.

void FlyCamera::Awake() { mouseSpeed = controllerSpeedRotation; }

void FlyCamera::OnEnable() {
    // Pitch is clamped about the level view, so an upward starting pitch (350°) must read as -10°.
    Vec3 e = transform().eulerAngles();
    _angles = Vec3(Signed(e.x), Signed(e.y), Signed(e.z));
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
}

void FlyCamera::OnDisable() { engine::Cursor::SetLockState(engine::CursorLockMode::None); }

void FlyCamera::FixedUpdate() {
    if (engine::Time::TimeScale() == 0) return;
    const float look13 = pi::Axis(pi::kLookVertical), look14 = pi::Axis(pi::kLookHorizontal);
    if (pi::KeyboardOrTouch()) {
        const float k = mouseSpeed * pi::SensitivityOption() * _mouseScaleWebGL;
        _angles.x -= look13 * k;
        _angles.y += look14 * k;
    } else {
        _angles.x -= look13 * controllerSpeedRotation;
        _angles.y += look14 * controllerSpeedRotation;
    }
    _angles.x = engine::math::Clamp(_angles.x, -85, 85);
    _angles.z = 0;
    engine::Transform& t = transform();
    t.SetEulerAngles(_angles);
    actualSpeed = speed;
    t.SetPosition(t.position() + (t.right() * pi::Axis(pi::kMoveHorizontal) + t.forward() * pi::Axis(pi::kMoveVertical)) * actualSpeed);
}

void FlyCamera::Describe(engine::TypeBuilder<FlyCamera>& t) {
    t.Field("speed", &FlyCamera::speed)
        .Field("walkSpeed", &FlyCamera::walkSpeed)
        .Field("controllerSpeedRotation", &FlyCamera::controllerSpeedRotation)
        .Field("_mouseScaleWebGL", &FlyCamera::_mouseScaleWebGL);
}

// FlyCam.

void FlyCam::Start() { engine::Cursor::SetLockState(engine::CursorLockMode::Locked); }

void FlyCam::FixedUpdate() {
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
    t.SetLocalRotation(engine::math::AngleAxis(rotationX, Vec3(0, 1, 0)) * engine::math::AngleAxis(rotationY, Vec3(-1, 0, 0)));
    t.SetPosition(t.position() + (t.right() * pi::Axis(pi::kMoveHorizontal) + t.forward() * pi::Axis(pi::kMoveVertical)) * normalMoveSpeed);
}

void FlyCam::Describe(engine::TypeBuilder<FlyCam>& t) {
    t.Field("controllerSensitivity", &FlyCam::controllerSensitivity)
        .Field("cameraSensitivity", &FlyCam::cameraSensitivity)
        .Field("normalMoveSpeed", &FlyCam::normalMoveSpeed);
}

// ExtendedFlycam.

void ExtendedFlycam::Start() { engine::Cursor::SetVisible(false); }

void ExtendedFlycam::Update() {
    using engine::Input;
    using engine::Key;
    const float dt = engine::Time::DeltaTime();
    // Sticks turn at a rate, so per frame time; pointer movement turns by its distance, as far as it does
    // in the physics-step flyers (as if it came within one step), whatever the frame rate.
    const float step = engine::Time::FixedDeltaTime();
    rotationX += (Input::GetAxisWithoutMovement("Mouse X") * dt + Input::GetAxisMovement("Mouse X") * step) * cameraSensitivity;
    rotationY += (Input::GetAxisWithoutMovement("Mouse Y") * dt + Input::GetAxisMovement("Mouse Y") * step) * cameraSensitivity;
    rotationY = engine::math::Clamp(rotationY, -90, 90);
    engine::Transform& t = transform();
    t.SetLocalRotation(engine::math::AngleAxis(rotationX, Vec3(0, 1, 0)) * engine::math::AngleAxis(rotationY, Vec3(-1, 0, 0)));
    float factor = 1;
    if (Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift)) factor = fastMoveFactor;
    else if (Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl)) factor = slowMoveFactor;
    t.SetPosition(t.position() + t.forward() * normalMoveSpeed * factor * Input::GetAxis("Vertical") * dt);
    t.SetPosition(t.position() + t.right() * normalMoveSpeed * factor * Input::GetAxis("Horizontal") * dt);
    if (Input::GetKey(Key::Q)) t.SetPosition(t.position() + t.up() * climbSpeed * dt);
    if (Input::GetKey(Key::E)) t.SetPosition(t.position() - t.up() * climbSpeed * dt);
    if (Input::GetKeyDown(Key::End))
        engine::Cursor::SetLockState(engine::Cursor::LockState() == engine::CursorLockMode::None ? engine::CursorLockMode::Locked
                                                                                                : engine::CursorLockMode::None);
}

void ExtendedFlycam::Describe(engine::TypeBuilder<ExtendedFlycam>& t) {
    t.Field("cameraSensitivity", &ExtendedFlycam::cameraSensitivity)
        .Field("climbSpeed", &ExtendedFlycam::climbSpeed)
        .Field("normalMoveSpeed", &ExtendedFlycam::normalMoveSpeed)
        .Field("slowMoveFactor", &ExtendedFlycam::slowMoveFactor)
        .Field("fastMoveFactor", &ExtendedFlycam::fastMoveFactor);
}

// FlyController.

void FlyController::Start() {
    screenCenter = engine::Vec2(float(engine::Screen::width()) * 0.5f, float(engine::Screen::height()) * 0.5f);
    engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
}

void FlyController::Update() {
    using engine::Input;
    const float dt = engine::Time::DeltaTime();
    lookInput = Input::MousePosition();
    mouseDistance = screenCenter.y > 0 ? (lookInput - screenCenter) / screenCenter.y : engine::Vec2(0);
    float md = glm::length(mouseDistance);
    if (md > 1) mouseDistance /= md;
    rollInput = engine::math::Lerp(rollInput, Input::GetAxisRaw("Horizontal"), rollAcceleration * dt);
    engine::Transform& t = transform();
    t.Rotate(Vec3(-mouseDistance.y * lookRateSpeed * dt, mouseDistance.x * lookRateSpeed * dt, rollInput * rollSpeed * dt));
    activeForwardSpeed = engine::math::Lerp(activeForwardSpeed, Input::GetAxisRaw("Vertical") * forwardSpeed, forwardAcceleration * dt);
    activeStrafeSpeed = engine::math::Lerp(activeStrafeSpeed, Input::GetAxisRaw("Horizontal") * strafeSpeed, strafeAcceleration * dt);
    activeHoveSpeed = engine::math::Lerp(activeHoveSpeed, Input::GetAxisRaw("Hover") * hoverSpeed, hoverAcceleration * dt);
    t.SetPosition(t.position() + t.forward() * activeForwardSpeed * dt);
    t.SetPosition(t.position() + (t.right() * activeStrafeSpeed * dt) + (t.up() * activeHoveSpeed * dt));
}

void FlyController::Describe(engine::TypeBuilder<FlyController>& t) {
    t.Field("forwardSpeed", &FlyController::forwardSpeed)
        .Field("strafeSpeed", &FlyController::strafeSpeed)
        .Field("hoverSpeed", &FlyController::hoverSpeed)
        .Field("forwardAcceleration", &FlyController::forwardAcceleration)
        .Field("strafeAcceleration", &FlyController::strafeAcceleration)
        .Field("hoverAcceleration", &FlyController::hoverAcceleration)
        .Field("lookRateSpeed", &FlyController::lookRateSpeed)
        .Field("rollSpeed", &FlyController::rollSpeed)
        .Field("rollAcceleration", &FlyController::rollAcceleration);
}

}  // namespace game
