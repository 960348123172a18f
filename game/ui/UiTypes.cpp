// The game interface's component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/ui/ChangButtonOnHover.h"
#include "game/ui/ControllerPrompt.h"
#include "game/ui/Loghi.h"
#include "game/ui/OptionsCursor.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/QuitController.h"
#include "game/ui/TutorialAltro.h"
#include "game/ui/TutorialCheck.h"
#include "game/ui/TutorialMovement.h"
#include "game/ui/TutorialRun.h"
#include "game/ui/VFXMenu.h"
#include "game/ui/ViewOptions.h"

namespace game {

void RegisterUiTypes() {
    ENGINE_REGISTER(PausePanelController);
    ENGINE_REGISTER(OptionsCursor);
    ENGINE_REGISTER(QuitController);
    ENGINE_REGISTER(ChangButtonOnHover);
    ENGINE_REGISTER(PauseMenu);
    ENGINE_REGISTER(ControllerPrompt);
    ENGINE_REGISTER(TutorialMovement);
    ENGINE_REGISTER(TutorialRun);
    ENGINE_REGISTER(TutorialAltro);
    ENGINE_REGISTER(TutorialCheck);
    ENGINE_REGISTER(ViewOptions);
    ENGINE_REGISTER(Loghi);
    ENGINE_REGISTER(VFXMenu);
}

}  // namespace game
