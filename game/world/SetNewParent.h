// SetNewParent: when it starts, makes Object a child of NewParent, keeping its world or its local position.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class SetNewParent : public TriggerVolume {
public:
    engine::Ref<engine::GameObject> Object;
    engine::Ref<engine::GameObject> NewParent;
    bool IgnoreLocalPosition = false;

    void Start() override;
    static void Describe(engine::TypeBuilder<SetNewParent>& t);
    static void CheckAuthoring(const SetNewParent& c, engine::SceneCheckReport& report);
};

}  // namespace game
