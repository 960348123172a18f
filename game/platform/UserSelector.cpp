// The user-selection panel removes itself.
#include "game/platform/UserSelector.h"

namespace game {

void UserSelector::Describe(engine::TypeBuilder<UserSelector>& t) {
    ENGINE_FIELD(t, _userpic);
    ENGINE_FIELD(t, _username);
    ENGINE_FIELD(t, _parentCanvas);
    ENGINE_FIELD(t, _player);
}

void UserSelector::Awake() { engine::Destroy(&gameObject()); }

}  // namespace game
