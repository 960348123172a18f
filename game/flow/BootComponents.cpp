// Small boot-time components.
#include "game/flow/BootComponents.h"

namespace game {

void DontDestroy::Awake() {
    transform().SetParent(nullptr, true);
    engine::DontDestroyOnLoad(&gameObject());
}

}  // namespace game
