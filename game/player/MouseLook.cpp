// Camera look.
#include "game/player/MouseLook.h"

#include <cmath>
#include <numeric>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/player/PlayerInput.h"

namespace game {

using engine::Vec3;
namespace pi = player_input;

namespace {
// Integrates look input into an angle on each physics step, averages the recent angles and applies
// the result on top of the starting rotation. Awake must save the sensitivities before Start
// zeroes them, because FixedUpdate eases back towards the saved values. FadeValues guards that
// opening phase: while it is set, SetSensitivity and ResetSensitivity do nothing. Fade is a
// separate ease between two sensitivities, run as a routine.
constexpr float kFadeDuration = 2.0f;

float Mean(const std::vector<float>& v) {
    if (v.empty()) return 0.0f;
    return std::accumulate(v.begin(), v.end(), 0.0f) / float(v.size());
}

void Push(std::vector<float>& list, float value, float window) {
    list.push_back(value);
    // The oldest entry goes as soon as the list reaches the window, so a framesOfSmoothing of 5
    // averages the last 4 angles.
    if (float(list.size()) >= window) list.erase(list.begin());
}
}  // namespace

float MouseLook::ClampAngle(float angle, float min, float max) { return engine::math::Clamp(std::fmod(angle, 360.0f), min, max); }

void MouseLook::Awake() {
    originalY = transform().localEulerAngles().x;
    // Brings the angle into a signed range before the pitch limits are added to it: 350 becomes
    // -10.
    if (originalY > 180) originalY -= 360;
    OriginalSensibilityX = sensitivityX;
    OriginalSensibilityY = sensitivityY;
    _mouseSensitivityScale = controllerSensitivity;
}

void MouseLook::Start() {
    // Zero skips the freeze, which also keeps FixedUpdate from dividing by it.
    if (FreezeSeconds != 0) {
        FadeValues = true;
        sensitivityX = sensitivityY = 0;
    } else {
        FadeValues = false;
    }
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetFreezeRotation(true);
    originalRotation = transform().localRotation();
}

void MouseLook::FixedUpdate() {
    const float dt = engine::Time::FixedDeltaTime();
    if (FadeValues) {
        timePassed += dt;
        // One second passes at zero sensitivity, then the clock restarts for the ease over
        // FreezeSeconds, about 4 s in all with the default 3. Once the sensitivity has left zero
        // this test no longer holds, so the clock is not reset again.
        if (timePassed > 1 && sensitivityX == 0) {
            timePassed = 0;
            StartFade = true;
        }
        if (StartFade) {
            sensitivityX = engine::math::Lerp(0.0f, OriginalSensibilityX, timePassed / FreezeSeconds);
            sensitivityY = engine::math::Lerp(0.0f, OriginalSensibilityY, timePassed / FreezeSeconds);
            if (sensitivityX == OriginalSensibilityX) {
                // The option is read here because changes to it during the fade were ignored.
                const float option = pi::SensitivityOption();
                sensitivityX = OriginalSensibilityX * option;
                sensitivityY = OriginalSensibilityY * option;
                FadeValues = false;
            }
        }
    }
    const float factor = pi::KeyboardOrTouch() ? _mouseSensitivityScale : controllerSensitivity;
    engine::Quat turn;
    if (axes == RotationAxes::MouseX) {
        rotAverageX = 0;
        rotationX += pi::Raw(pi::kLookHorizontal) * sensitivityX * dt * factor;
        // Yaw is limited only when the lower bound is not -360 and the upper bound is not 360.
        if (minimumX != -360 && maximumX != 360) rotationX = engine::math::Clamp(rotationX, minimumX, maximumX);
        Push(rotArrayX, rotationX, framesOfSmoothing);
        rotAverageX = Mean(rotArrayX);
        // The average is wrapped, not the samples: 359 and 361 average to 360, while 359 and 1
        // would give 180 and swing the view round.
        if (minimumX == -360 && maximumX == 360) rotAverageX = ClampAngle(rotAverageX, -360, 360);
        turn = engine::math::AngleAxis(rotAverageX, Vec3(0, 1, 0));
    } else {
        rotAverageY = 0;
        const float sign = invertY ? -1.0f : 1.0f;
        rotationY += sign * pi::Raw(pi::kLookVertical) * sensitivityY * dt * factor;
        rotationY = engine::math::Clamp(rotationY, originalY + minimumY, originalY + maximumY);
        Push(rotArrayY, rotationY, framesOfSmoothing);
        rotAverageY = Mean(rotArrayY);
        turn = engine::math::AngleAxis(rotAverageY, Vec3(-1, 0, 0));
    }
    transform().SetLocalRotation(originalRotation * turn);
}

void MouseLook::SetSensitivity(float s) {
    if (FadeValues) return;
    sensitivityX = OriginalSensibilityX * s;
    sensitivityY = OriginalSensibilityY * s;
}

void MouseLook::ResetSensitivity(float passedFloat) {
    // Ignored during the freeze as well: changing the sensitivities then would stop the fade-in from
    // ever starting (it waits for a zero sensitivity) and leave every later option change ignored.
    if (FadeValues) return;
    // Becomes the new base for SetSensitivity: 3 with an option of 0.5 gives 1.5 now, and
    // SetSensitivity(1) later gives 3.
    OriginalSensibilityX = OriginalSensibilityY = passedFloat;
    sensitivityX = sensitivityY = passedFloat * pi::SensitivityOption();
}

void MouseLook::FadeSensitivity(float newVal) { StartRoutine(Fade(sensitivityX, newVal)); }

engine::Routine MouseLook::Fade(float from, float to) {
    while (true) {
        t += engine::Time::DeltaTime();
        // Squaring makes a slow start: after 1 of the 2 seconds only a quarter of the change is
        // done.
        UpdateLerp = (t / kFadeDuration) * (t / kFadeDuration);
        sensitivityX = sensitivityY = engine::math::Lerp(from, to, UpdateLerp);
        if (t >= kFadeDuration) {
            sensitivityX = sensitivityY = to;
            t = 0;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void MouseLook::ClearArrays() {
    rotArrayX.clear();
    rotArrayY.clear();
}

void MouseLook::Describe(engine::TypeBuilder<MouseLook>& t) {
    ENGINE_FIELD(t, axes);
    ENGINE_FIELD(t, invertY);
    ENGINE_FIELD(t, sensitivityX);
    ENGINE_FIELD(t, sensitivityY);
    ENGINE_FIELD(t, minimumX);
    ENGINE_FIELD(t, maximumX);
    ENGINE_FIELD(t, minimumY);
    ENGINE_FIELD(t, maximumY);
    ENGINE_FIELD(t, framesOfSmoothing);
    ENGINE_FIELD(t, FreezeSeconds);
    ENGINE_FIELD(t, controllerSensitivity);
    ENGINE_METHOD(t, ResetSensitivity);
    ENGINE_METHOD(t, FadeSensitivity);
    ENGINE_METHOD(t, ClearArrays);
    ENGINE_METHOD(t, SetSensitivity);
}

}  // namespace game
