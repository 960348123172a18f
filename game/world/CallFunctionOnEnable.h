// CallFunctionOnEnable: runs its call lists when it is enabled and when it is disabled.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class CallFunctionOnEnable : public TriggerVolume {
public:
    std::vector<OnEnableFunc> _onEnableFunctions;
    std::vector<OnDisableFunc> _onDisableFunctions;

    void OnEnable() override { InvokeAll(_onEnableFunctions); }
    void OnDisable() override { InvokeAll(_onDisableFunctions); }
    static void Describe(engine::TypeBuilder<CallFunctionOnEnable>& t);
    static void CheckAuthoring(const CallFunctionOnEnable& c, engine::SceneCheckReport& report);
};

}  // namespace game
