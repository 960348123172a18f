// EnableDisable: the enabling.
#include "game/world/EnableDisable.h"

namespace game {

// Applies the lists one after another whenever the component is enabled, so for an entry in two
// opposing lists the later call decides: a collider in both ends enabled, while a renderer in both
// ends disabled.
void EnableDisable::OnEnable() {
    SetEnabledAll(toappear, true);
    SetEnabledAll(tohide, false);
    SetEnabledAll(hideCollider, false);
    SetEnabledAll(enableCollider, true);
    PlayAll(animate);
    SetEnabledAll(enableAnimator, true);
    SetEnabledAll(disableAnimator, false);
    SetEnabledAll(enableRenderer, true);
    SetEnabledAll(disableRenderer, false);
}

void EnableDisable::Describe(engine::TypeBuilder<EnableDisable>& t) {
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, hideCollider);
    ENGINE_FIELD(t, enableCollider);
    ENGINE_FIELD(t, animate);
    ENGINE_FIELD(t, enableAnimator);
    ENGINE_FIELD(t, disableAnimator);
    ENGINE_FIELD(t, enableRenderer);
    ENGINE_FIELD(t, disableRenderer);
}

}  // namespace game
