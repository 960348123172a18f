// EnableDisableOnDistance: every 5 to 6 s (from a random start), its components run only while the player is
// within distanceThreshold.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class EnableDisableOnDistance : public TriggerVolume {
public:
    engine::Ref<engine::GameObject> player;  // the object tagged "Player" when not set
    RefList<engine::Behaviour> scripts;
    float seconds = 5;
    float distanceThreshold = 35;

    void Start() override;
    void CheckDistance();
    static void Describe(engine::TypeBuilder<EnableDisableOnDistance>& t);

private:
    engine::Routine Repeat(float delay, float period);
};

}  // namespace game
