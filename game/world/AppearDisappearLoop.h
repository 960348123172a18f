// AppearDisappearLoop: when it starts, its containers' children appear or vanish one per 0.1 s.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class AppearDisappearLoop : public TriggerVolume {
public:
    ObjectList ContainersToAppear;
    ObjectList ContainersToHide;

    void Start() override;
    static void Describe(engine::TypeBuilder<AppearDisappearLoop>& t);
};

}  // namespace game
