// TriggerAppearDisappearInOutLoop: TriggerAppearDisappearInOut child by child: each entry or exit stops the
// running loops and switches the containers' children one per 0.1 s.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerAppearDisappearInOutLoop : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList InsideColliderTrue;   // containers
    ObjectList OutsideColliderTrue;  // containers

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerAppearDisappearInOutLoop>& t);
};

}  // namespace game
