// The flow's component types: boot, platform set-up, the game manager, level changes.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/flow/CameraFadeOnStart.h"
#include "game/flow/DontDestroy.h"
#include "game/flow/CheckIfBelowLevel.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadHome.h"
#include "game/flow/LoadNextLevel.h"
#include "game/flow/LockMouse.h"
#include "game/flow/PlatformInitializerManager.h"
#include "game/flow/PlatformInitializer_Android.h"
#include "game/flow/PlatformInitializer_Default.h"
#include "game/flow/QuitApplication.h"
#include "game/flow/ShowUnlockMouse.h"
#include "game/flow/SteamManager.h"
#include "game/flow/XboxONESignIn.h"

namespace game {

// Hands the flow's component classes to the engine's type registry, from the platform set-up and
// the game manager to the small level helpers. The macro takes the bare class name, so a new
// component needs its header included above and a line here. LoadHome here is the component class,
// not the GameManager method of that name. AchievementManager and ControllerManager, which the
// flow code also uses, are not registered by this function.
void RegisterFlowTypes() {
    ENGINE_REGISTER(PlatformInitializerManager);
    ENGINE_REGISTER(PlatformInitializer_Default);
    ENGINE_REGISTER(PlatformInitializer_Android);
    ENGINE_REGISTER(DontDestroy);
    ENGINE_REGISTER(SteamManager);
    ENGINE_REGISTER(XboxONESignIn);
    ENGINE_REGISTER(QuitApplication);
    ENGINE_REGISTER(GameManager);
    ENGINE_REGISTER(LoadNextLevel);
    ENGINE_REGISTER(LoadHome);
    ENGINE_REGISTER(LockMouse);
    ENGINE_REGISTER(ShowUnlockMouse);
    ENGINE_REGISTER(CameraFadeOnStart);
    ENGINE_REGISTER(CheckIfBelowLevel);
}

}  // namespace game
