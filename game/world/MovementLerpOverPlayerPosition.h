// MovementLerpOverPlayerPosition: its own world position, eased towards TargetPosition as the player nears a
// goal.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/world/PlayerGoalBlend.h"

namespace game {

class MovementLerpOverPlayerPosition : public PlayerGoalBlend {
public:
    engine::Vec3 StartPosition{0, 0, 0};   // its own world position when it started
    engine::Vec3 TargetPosition{0, 0, 0};  // where it stands once the player is at the goal
    float UpdateX = 0, UpdateY = 0, UpdateZ = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<MovementLerpOverPlayerPosition>& t);
};

}  // namespace game
