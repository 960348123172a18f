// TriggerRendererOnOff: the set-up, entry and exit.
#include "game/world/TriggerRendererOnOff.h"

namespace game {

// Hides the listed renderers on creation, then shows or hides them as tagged colliders come and
// go.
void TriggerRendererOnOff::Awake() {
    if (TriggerTag.empty()) {
        engine::DestroyImmediate(this);
        // Leaves at once because this has just been destroyed; the renderers then keep their
        // authored state.
        return;
    }
    SetEnabledAll(renderers, false);
}

void TriggerRendererOnOff::OnTriggerEnter(engine::Collider& other) {
    if (HasTag(other, TriggerTag)) SetEnabledAll(renderers, true);
}

void TriggerRendererOnOff::OnTriggerExit(engine::Collider& other) {
    if (HasTag(other, TriggerTag)) SetEnabledAll(renderers, false);
}

void TriggerRendererOnOff::Describe(engine::TypeBuilder<TriggerRendererOnOff>& t) {
    ENGINE_FIELD(t, TriggerTag);
    ENGINE_FIELD(t, renderers);
}

}  // namespace game
