// The bedrooms' ghost camera.
#include "game/player/MouseLookBedrooms.h"

#include "engine/input/input.h"

namespace game {

bool MouseLookBedrooms::BeginFrame() {
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    engine::Cursor::SetVisible(false);
    return true;
}

}  // namespace game
