// TriggerHideLoop: on the player's entry, the children of each container vanish one per 0.1 s; once only by
// default.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerHideLoop : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList containers;
    bool OnlyOnce = true;
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerHideLoop>& t);
};

}  // namespace game
