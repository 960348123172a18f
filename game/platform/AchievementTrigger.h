// A hidden touch spot: the player entering its trigger volume earns the spot's achievement.
#pragma once

#include "engine/scene/component.h"

namespace game {

class AchievementTrigger : public engine::Behaviour {
public:
    int id = 0;  // the touch spot 0..4 (PIG, HAND, CAT, FOOT, TREE)

    static void Describe(engine::TypeBuilder<AchievementTrigger>& t) { ENGINE_FIELD(t, id); }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
