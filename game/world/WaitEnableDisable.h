// WaitEnableDisable: each time it is enabled, after Seconds of game time, switches components and plays
// animations (an earlier wait goes on beside the new one).
#pragma once

#include "game/world/IPlayableAnimation.h"
#include "game/world/TriggerVolume.h"

namespace game {

class WaitEnableDisable : public TriggerVolume {
public:
    float Seconds = 0;
    RefList<engine::Behaviour> toappear;
    RefList<engine::Behaviour> tohide;
    RefList<IPlayableAnimation> animate;

    void OnEnable() override;
    engine::Routine WaitThen();
    static void Describe(engine::TypeBuilder<WaitEnableDisable>& t);
};

}  // namespace game
