// The flight used in play: the view turns with the look input, pitch held within ±85°, and the body glides
// along its facing at a speed that distance spheres change. Moves its transform directly, without colliding.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class FlyCamera : public engine::Behaviour {
public:
    engine::Vec3 _angles{0, 0, 0};  // pitch, yaw, roll
    float speed = 0.025f;           // distance per physics step at full input
    float walkSpeed = 0;            // kept for the distance spheres; not used for movement
    float mouseSpeed = 1;
    float controllerSpeedRotation = 3.6f;  // degrees per step at full input: half a turn a second
    float actualSpeed = 0;
    float _mouseScaleWebGL = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    static void Describe(engine::TypeBuilder<FlyCamera>& t);
};

}  // namespace game
