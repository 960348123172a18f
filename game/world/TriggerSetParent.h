// TriggerSetParent: on entry, makes Object a child of NewParent, keeping its world or its local position.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerSetParent : public TriggerVolume {
public:
    std::string desiredTag;
    engine::Ref<engine::GameObject> Object;
    engine::Ref<engine::GameObject> NewParent;  // none: the scene root
    bool IgnoreLocalPosition = false;           // keep the world position (else the local one)

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerSetParent>& t);
    static void CheckAuthoring(const TriggerSetParent& c, engine::SceneCheckReport& report);
};

}  // namespace game
