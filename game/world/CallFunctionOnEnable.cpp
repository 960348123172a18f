// CallFunctionOnEnable: the check of the calls.
#include "game/world/CallFunctionOnEnable.h"

namespace game {

// Checks both call lists before play, giving each its field name so that a reported problem can be
// traced to the enabling or the disabling list.
void CallFunctionOnEnable::CheckAuthoring(const CallFunctionOnEnable& c, engine::SceneCheckReport& report) {
    trigger_checks::EventLists(c._onEnableFunctions, "_onEnableFunctions", report);
    trigger_checks::EventLists(c._onDisableFunctions, "_onDisableFunctions", report);
}

void CallFunctionOnEnable::Describe(engine::TypeBuilder<CallFunctionOnEnable>& t) {
    ENGINE_FIELD(t, _onEnableFunctions);
    ENGINE_FIELD(t, _onDisableFunctions);
}

}  // namespace game
