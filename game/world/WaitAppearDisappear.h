// WaitAppearDisappear: each time it is enabled, AppearDisappear's action after Seconds of game time (an
// earlier wait starts again).
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class WaitAppearDisappear : public TriggerVolume {
public:
    float Seconds = 3;
    ObjectList toappear;
    ObjectList tohide;
    bool DestroyHideObjects = false;

    void OnEnable() override;
    engine::Routine WaitThen();
    static void Describe(engine::TypeBuilder<WaitAppearDisappear>& t);
};

}  // namespace game
