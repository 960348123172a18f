// A simple free camera on the flight input: turns with the mouse or the look actions, moves with the
// movement actions, per physics step, without colliding.
#pragma once

#include "engine/scene/component.h"

namespace game {

class FlyCam : public engine::Behaviour {
public:
    float controllerSensitivity = 0;
    float cameraSensitivity = 90;
    float normalMoveSpeed = 10;
    float rotationX = 0, rotationY = 0;

    void Start() override;
    void FixedUpdate() override;
    static void Describe(engine::TypeBuilder<FlyCam>& t);
};

}  // namespace game
