// The view turned by the look input: yaw on the body, pitch on the camera, integrated every physics step,
// clamped and smoothed, frozen for a moment when a level starts and then eased in.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/player/LookSensitivity.h"

namespace game {

enum class RotationAxes : int { MouseX = 1, MouseY = 2 };

class MouseLook : public engine::Behaviour, public ILookSensitivity {
public:
    RotationAxes axes = RotationAxes::MouseX;
    bool invertY = false;
    float sensitivityX = 2, sensitivityY = 2;
    float minimumX = -360, maximumX = 360;
    float minimumY = -80, maximumY = 80;
    float originalY = 0;
    float rotationX = 0, rotationY = 0;
    std::vector<float> rotArrayX, rotArrayY;
    float rotAverageX = 0, rotAverageY = 0;
    float framesOfSmoothing = 5;
    engine::Quat originalRotation{1, 0, 0, 0};
    bool FadeValues = false;
    bool StartFade = false;
    float FreezeSeconds = 3;
    float timePassed = 0;
    float OriginalSensibilityX = 0, OriginalSensibilityY = 0;
    float controllerSensitivity = 5;
    float _mouseSensitivityScale = 1;
    float t = 0, UpdateLerp = 0;

    void SetSensitivity(float s) override;
    void ResetSensitivity(float passedFloat);
    void FadeSensitivity(float newVal);
    void ClearArrays();
    // The remainder of angle / 360 (keeping its sign), clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void Describe(engine::TypeBuilder<MouseLook>& t);

private:
    engine::Routine Fade(float from, float to);
};

}  // namespace game
