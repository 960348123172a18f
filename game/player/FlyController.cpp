// The mouse-steered flyer.
#include "game/player/FlyController.h"

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace game {

using engine::Vec3;

void FlyController::Start() {
    screenCenter = engine::Vec2(float(engine::Screen::width()) * 0.5f, float(engine::Screen::height()) * 0.5f);
    // Confined rather than locked, because Update steers by the pointer's position and needs it
    // free to move.
    engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
}

void FlyController::Update() {
    using engine::Input;
    const float dt = engine::Time::DeltaTime();
    lookInput = Input::MousePosition();
    // Both axes are divided by half the height, so equal pixel offsets turn equally fast. On a
    // 1920x1080 screen, 270 pixels right of centre gives 270 / 540 = 0.5, or 45 degrees a second
    // at a lookRateSpeed of 90. The check avoids dividing by a zero height.
    mouseDistance = screenCenter.y > 0 ? (lookInput - screenCenter) / screenCenter.y : engine::Vec2(0);
    float md = glm::length(mouseDistance);
    // At the side edge of that screen the offset would be 960 / 540, about 1.78; cutting the
    // length to 1 makes lookRateSpeed the top turning rate.
    if (md > 1) mouseDistance /= md;
    rollInput = engine::math::Lerp(rollInput, Input::GetAxisRaw("Horizontal"), rollAcceleration * dt);
    engine::Transform& t = transform();
    t.Rotate(Vec3(-mouseDistance.y * lookRateSpeed * dt, mouseDistance.x * lookRateSpeed * dt, rollInput * rollSpeed * dt));
    // Each frame closes a share of the remaining gap, so the speed changes quickly at first and
    // then levels off. From rest with full input, 25 * 2.5 * 0.02 gives 1.25 after a 0.02 second
    // frame.
    activeForwardSpeed = engine::math::Lerp(activeForwardSpeed, Input::GetAxisRaw("Vertical") * forwardSpeed, forwardAcceleration * dt);
    // The same axis also feeds rollInput above, so strafing banks the flyer.
    activeStrafeSpeed = engine::math::Lerp(activeStrafeSpeed, Input::GetAxisRaw("Horizontal") * strafeSpeed, strafeAcceleration * dt);
    activeHoveSpeed = engine::math::Lerp(activeHoveSpeed, Input::GetAxisRaw("Hover") * hoverSpeed, hoverAcceleration * dt);
    t.SetPosition(t.position() + t.forward() * activeForwardSpeed * dt);
    t.SetPosition(t.position() + (t.right() * activeStrafeSpeed * dt) + (t.up() * activeHoveSpeed * dt));
}

void FlyController::Describe(engine::TypeBuilder<FlyController>& t) {
    ENGINE_FIELD(t, forwardSpeed);
    ENGINE_FIELD(t, strafeSpeed);
    ENGINE_FIELD(t, hoverSpeed);
    ENGINE_FIELD(t, forwardAcceleration);
    ENGINE_FIELD(t, strafeAcceleration);
    ENGINE_FIELD(t, hoverAcceleration);
    ENGINE_FIELD(t, lookRateSpeed);
    ENGINE_FIELD(t, rollSpeed);
    ENGINE_FIELD(t, rollAcceleration);
}

}  // namespace game
