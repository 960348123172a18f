// Footprints: while the player walks, footprints are stamped on the ground by two particle systems in
// turn (index 1 first, turned 7° left of the walking direction; then index 0, turned 7° right), one
// every delayBeforeSteps + delayBetweenSteps; turning on the spot by 54° or more stamps one as well.
// GhostFootprints does the same for an object moved by other means (a ghost, a wanderer).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"

namespace engine {
class InputPlayer;
}

namespace game {

class Footprints : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> FootprintsParticles;  // 2: index 1 stamps first
    float delayBeforeSteps = 0.2f;
    float delayBetweenSteps = 0.4f;
    float isPlayerWalking = 0;  // seconds of continuous walking; 0 when not walking
    bool WhichFoot = false;     // false: index 1 stamps next
    float LastStillAngle = 0;   // the yaw when the body last stood still
    float AngleDifference = 0;  // how far it turned on the spot since then
    float MinSpeed = 1;
    engine::InputPlayer* player = nullptr;  // the game input player

    // Each footprint is turned this far from the walking direction.
    static constexpr float kFootAngle = 7;

    // Stamps one footprint from the system whose turn it is, turned by the current yaw.
    void StampFootprint();

    static void Describe(engine::TypeBuilder<Footprints>& t);

protected:
    void Start() override;
    void Update() override;

    // What the two kinds differ in.
    virtual float Speed() const;
    virtual float Yaw() const;
    virtual float TurnThreshold() const { return 54; }

private:
    engine::Routine FootprintLoop();
};

class GhostFootprints : public Footprints {
public:
    float PlayerSpeed = 0;  // distance moved in the last physics step × 3
    engine::Vec3 lastPosition{0, 0, 0};

    static void Describe(engine::TypeBuilder<GhostFootprints>& t);

protected:
    void FixedUpdate() override;
    float Speed() const override { return PlayerSpeed; }
    float Yaw() const override;
    float TurnThreshold() const override { return 90; }
};

}  // namespace game
