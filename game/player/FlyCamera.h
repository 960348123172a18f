// Free flight: the flyers that move their transform directly, without colliding.
//   FlyCamera       flight in play: look with pitch held within ±85°, glide at a speed that distance
//                   spheres change
//   FlyCam          a simpler free camera on the same input
//   ExtendedFlycam  keyboard-and-mouse free camera with fast, slow and climb keys
//   FlyController   mouse-steered flyer whose speeds and roll ease towards their targets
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

class ExtendedFlycam : public engine::Behaviour {
public:
    float cameraSensitivity = 90;
    float climbSpeed = 4;
    float normalMoveSpeed = 10;
    float slowMoveFactor = 0.25f;
    float fastMoveFactor = 3;
    float rotationX = 0, rotationY = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ExtendedFlycam>& t);
};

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
