// TriggerCallFunction: entry, exit and the check of the calls.
#include "game/world/TriggerCallFunction.h"

namespace game {

// Runs one set of configured calls when a collider with _desiredTag enters and another when it
// leaves. The two handlers share only the tag and keep no state, so the calls run again at each
// matching entry or exit.
void TriggerCallFunction::OnTriggerEnter(engine::Collider& other) {
    if (HasTag(other, _desiredTag)) InvokeAll(_onTriggerEnterFunctions);
}

void TriggerCallFunction::OnTriggerExit(engine::Collider& other) {
    if (HasTag(other, _desiredTag)) InvokeAll(_onTriggerExitFunctions);
}

void TriggerCallFunction::CheckAuthoring(const TriggerCallFunction& c, engine::SceneCheckReport& report) {
    // The field name is passed along with each list so that a problem can be traced to the right
    // one.
    trigger_checks::EventLists(c._onTriggerEnterFunctions, "_onTriggerEnterFunctions", report);
    trigger_checks::EventLists(c._onTriggerExitFunctions, "_onTriggerExitFunctions", report);
}

void TriggerCallFunction::Describe(engine::TypeBuilder<TriggerCallFunction>& t) {
    ENGINE_FIELD(t, _desiredTag);
    ENGINE_FIELD(t, _onTriggerEnterFunctions);
    ENGINE_FIELD(t, _onTriggerExitFunctions);
}

}  // namespace game
