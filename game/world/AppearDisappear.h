// AppearDisappear: each time it is enabled, activates toappear, then deactivates (or destroys) tohide.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class AppearDisappear : public TriggerVolume {
public:
    ObjectList toappear;
    ObjectList tohide;
    bool DestroyHideObjects = false;

    void OnEnable() override;
    static void Describe(engine::TypeBuilder<AppearDisappear>& t);
};

}  // namespace game
