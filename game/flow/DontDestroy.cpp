// Objects kept across scene loads.
#include "game/flow/DontDestroy.h"

#include "engine/scene/game_object.h"

namespace game {

void DontDestroy::Awake() {
    transform().SetParent(nullptr, true);
    engine::DontDestroyOnLoad(&gameObject());
}

}  // namespace game
