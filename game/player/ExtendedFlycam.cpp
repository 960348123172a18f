// The keyboard-and-mouse free camera.
#include "game/player/ExtendedFlycam.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace game {

using engine::Vec3;

// Flies its object freely by pointer or stick and keyboard. Start hides the cursor; Update first
// adds the look input to two running angles and sets the rotation from them, then moves along the
// resulting axes, so movement follows the direction just turned to.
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
    // Limits pitch to straight up and straight down so the view can't tip over backwards; yaw has
    // no limit.
    rotationY = engine::math::Clamp(rotationY, -90, 90);
    engine::Transform& t = transform();
    // Rebuilt from the two angles instead of turning the current rotation further, so no roll
    // builds up. Pitch applies first, then yaw about the parent's vertical axis.
    t.SetLocalRotation(engine::math::AngleAxis(rotationX, Vec3(0, 1, 0)) * engine::math::AngleAxis(rotationY, Vec3(-1, 0, 0)));
    float factor = 1;
    // Shift is tested first, so it wins when Control is held as well.
    if (Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift)) factor = fastMoveFactor;
    else if (Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl)) factor = slowMoveFactor;
    t.SetPosition(t.position() + t.forward() * normalMoveSpeed * factor * Input::GetAxis("Vertical") * dt);
    t.SetPosition(t.position() + t.right() * normalMoveSpeed * factor * Input::GetAxis("Horizontal") * dt);
    // Climbing uses climbSpeed alone; the fast and slow factors don't affect it.
    if (Input::GetKey(Key::Q)) t.SetPosition(t.position() + t.up() * climbSpeed * dt);
    if (Input::GetKey(Key::E)) t.SetPosition(t.position() - t.up() * climbSpeed * dt);
    // Reacts once per press, and any state other than None returns to None.
    if (Input::GetKeyDown(Key::End))
        engine::Cursor::SetLockState(engine::Cursor::LockState() == engine::CursorLockMode::None ? engine::CursorLockMode::Locked
                                                                                                : engine::CursorLockMode::None);
}

void ExtendedFlycam::Describe(engine::TypeBuilder<ExtendedFlycam>& t) {
    ENGINE_FIELD(t, cameraSensitivity);
    ENGINE_FIELD(t, climbSpeed);
    ENGINE_FIELD(t, normalMoveSpeed);
    ENGINE_FIELD(t, slowMoveFactor);
    ENGINE_FIELD(t, fastMoveFactor);
}

}  // namespace game
