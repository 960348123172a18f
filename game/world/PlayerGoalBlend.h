// PlayerGoalBlend: what the goal blends share: the goal, the player and the ratio of the player's distance to
// the goal now to the distance when the component started (capped at 1).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class PlayerGoalBlend : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> EndPlayerTarget;
    engine::Ref<engine::GameObject> player;  // the object tagged "Player", found when it starts
    float InitialDistance = 0;
    float CurrentDistance = 0;
    float UpdateLerp = 0;

    static void Describe(engine::TypeBuilder<PlayerGoalBlend>& t);
    static void CheckAuthoring(const PlayerGoalBlend& c, engine::SceneCheckReport& report);

protected:
    PlayerGoalBlend() = default;
    void Start() override;
    // CurrentDistance capped at InitialDistance, over InitialDistance; false when the goal or the player
    // is missing. A player who started at the goal counts as arrived (0).
    bool MeasureRatio(float& ratio);
};

}  // namespace game
