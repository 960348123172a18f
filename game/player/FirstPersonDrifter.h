// The player's body: walking, running, sliding, jumping and falling through the character controller.
#pragma once

#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace engine {
class InputPlayer;
}

namespace game {

class FirstPersonDrifter : public engine::Behaviour {
public:
    // Settings.
    float walkSpeed = 6;
    float runSpeed = 10;
    bool enableRunning = false;
    float jumpSpeed = 4;
    float gravity = 10;
    bool slideWhenOverSlopeLimit = false;
    bool slideOnTaggedObjects = false;
    float slideSpeed = 5;
    float antiBumpFactor = 0.75f;
    int antiBunnyHopFactor = 1;
    bool DynamicWalkingSpeed = false;

    // Run-time state.
    engine::Vec3 moveDirection{0, 0, 0};
    bool grounded = false;
    engine::Ref<engine::CharacterController> controller;
    float speed = 0;
    engine::RaycastHit hit;
    float slideLimit = 0;
    float rayDistance = 0;
    engine::Vec3 contactPoint{0, 0, 0};
    bool playerControl = false;
    int jumpTimer = 0;
    std::vector<engine::Ref<engine::GameObject>> SpeedIndicatorsArray;
    float NearSpeed = 0, FarSpeed = 0;
    float LerpFloat = 0;

    engine::Transform& myTransform() { return transform(); }
    // Sets the walking speed (0 stops walking; running does not override it).
    void NewSpeed(float passedFloat);

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    static void Describe(engine::TypeBuilder<FirstPersonDrifter>& t);
    // With dynamic walking speed on, the file must hold at least two speed indicators.
    static void CheckAuthoring(const FirstPersonDrifter& drifter, engine::SceneCheckReport& report);

private:
    void SortIndicators();
    void BlendIndicatorSpeed();
};

}  // namespace game
