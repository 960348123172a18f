// TriggerAppearDisappear: on the player's entry, activates toappear, then deactivates tohide; with OnlyOnce,
// on the first entry only.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerAppearDisappear : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList toappear;
    ObjectList tohide;
    bool OnlyOnce = false;
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerAppearDisappear>& t);
};

}  // namespace game
