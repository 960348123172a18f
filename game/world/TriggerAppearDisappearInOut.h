// TriggerAppearDisappearInOut: while the player is inside, InsideColliderTrue is on and OutsideColliderTrue
// off; leaving swaps them.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerAppearDisappearInOut : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList InsideColliderTrue;
    ObjectList OutsideColliderTrue;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerAppearDisappearInOut>& t);
};

}  // namespace game
