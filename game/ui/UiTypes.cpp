// The game interface's component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/ui/Loghi.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/VFXMenu.h"

namespace game {

void RegisterUiTypes() {
    ENGINE_REGISTER(PausePanelController);
    ENGINE_REGISTER(Loghi);
    ENGINE_REGISTER(VFXMenu);
}

}  // namespace game
