// The controller component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/input/ControllerManager.h"
#include "game/input/ControllerPlatform_Android.h"
#include "game/input/ControllerPlatform_Default.h"
#include "game/input/MissingController.h"
#include "game/input/MobileCustomController.h"
#include "game/input/MobileStick.h"

namespace game {

// Registers the input components with the engine; ControllerPlatform itself is left out, being
// abstract with pure virtual methods, and its desktop and Android back-ends are listed in its
// place.
void RegisterInputTypes() {
    ENGINE_REGISTER(ControllerManager);
    ENGINE_REGISTER(ControllerPlatform_Default);
    ENGINE_REGISTER(ControllerPlatform_Android);
    ENGINE_REGISTER(MobileStick);
    ENGINE_REGISTER(MobileCustomController);
    ENGINE_REGISTER(MissingController);
}

}  // namespace game
