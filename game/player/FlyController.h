// A mouse-steered flyer: turns towards the pointer's offset from the screen centre, and its forward,
// sideways and vertical speeds and its roll ease towards their targets.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class FlyController : public engine::Behaviour {
public:
    float forwardSpeed = 25, strafeSpeed = 7.5f, hoverSpeed = 5;
    float forwardAcceleration = 2.5f, strafeAcceleration = 2, hoverAcceleration = 2;
    float activeForwardSpeed = 0, activeStrafeSpeed = 0, activeHoveSpeed = 0;
    float lookRateSpeed = 90;
    float rollSpeed = 90, rollAcceleration = 3.5f;
    float rollInput = 0;
    engine::Vec2 lookInput{0, 0}, screenCenter{0, 0}, mouseDistance{0, 0};

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<FlyController>& t);
};

}  // namespace game
