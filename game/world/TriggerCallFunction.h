// TriggerCallFunction: runs its enter call lists when a collider with its tag comes in and its exit lists
// when it leaves.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerCallFunction : public TriggerVolume {
public:
    std::string _desiredTag;
    std::vector<OnTriggerEnterFunc> _onTriggerEnterFunctions;
    std::vector<OnTriggerExitFunc> _onTriggerExitFunctions;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerCallFunction>& t);
    static void CheckAuthoring(const TriggerCallFunction& c, engine::SceneCheckReport& report);
};

}  // namespace game
