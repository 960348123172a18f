// The list of the game's component types; each subsystem adds its line here.
#include "game/register.h"

#include "engine/register.h"
#include "game/input/ControllerManager.h"
#include "game/input/ControllerPlatform_Android.h"
#include "game/input/ControllerPlatform_Default.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterEngineTypes();

    // Input.
    engine::RegisterType<ControllerManager>("ControllerManager");
    engine::RegisterType<ControllerPlatform_Default>("ControllerPlatform_Default");
    engine::RegisterType<ControllerPlatform_Android>("ControllerPlatform_Android");
}

}  // namespace game
