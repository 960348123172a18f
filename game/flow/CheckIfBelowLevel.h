// Puts the player back at the start when they fall out of the world.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class CheckIfBelowLevel : public engine::Behaviour {
public:
    float resetBelowThisY = -100;
    bool fadeInOnReset = true;
    engine::Vec3 startingPosition{0, 0, 0};

    void OnBelowLevel();

    static void Describe(engine::TypeBuilder<CheckIfBelowLevel>& t);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
