// The list of the game's component types; each subsystem adds its line here.
#include "game/register.h"

#include "engine/register.h"
#include "engine/scene/type.h"
#include "game/flow/BootComponents.h"
#include "game/flow/CameraFadeOnStart.h"
#include "game/flow/CheckIfBelowLevel.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelTransitions.h"
#include "game/flow/PlatformInitializerManager.h"
#include "game/flow/PlatformInitializer_Default.h"
#include "game/input/ControllerManager.h"
#include "game/input/ControllerPlatform_Android.h"
#include "game/input/ControllerPlatform_Default.h"
#include "game/flow/PlatformInitializer_Android.h"
#include "game/platform/AchievementManager.h"
#include "game/platform/AchievementTrigger.h"
#include "game/platform/Achievement_Default.h"
#include "game/platform/Achievement_Mobile.h"
#include "game/platform/NoUserPanel.h"
#include "game/platform/UserSelector.h"
#include "game/rendering/CheckPixelResolution.h"
#include "game/rendering/LerpDitheringOverTime.h"
#include "game/rendering/PixelNostalgia.h"
#include "game/rendering/UpdatePixelNostalgia.h"
#include "game/ui/Loghi.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/VFXMenu.h"
#include "game/player/CameraZoom.h"
#include "game/player/CustomGravity.h"
#include "game/player/FirstPersonDrifter.h"
#include "game/player/FlyCamera.h"
#include "game/player/GhostLook.h"
#include "game/player/HeadBob.h"
#include "game/player/MouseLook.h"
#include "game/player/PushPlayerOnCollision.h"
#include "game/player/SetPlayerSpeed.h"

namespace game {

void RegisterGameTypes() {
    using engine::RegisterType;
    engine::RegisterEngineTypes();
    // Flow.
    RegisterType<PlatformInitializerManager>("PlatformInitializerManager");
    RegisterType<PlatformInitializer_Default>("PlatformInitializer_Default");
    RegisterType<DontDestroy>("DontDestroy");
    RegisterType<SteamManager>("SteamManager");
    RegisterType<XboxONESignIn>("XboxONESignIn");
    RegisterType<QuitApplication>("QuitApplication");
    RegisterType<GameManager>("GameManager");
    RegisterType<LoadNextLevel>("LoadNextLevel");
    RegisterType<LoadHome>("LoadHome");
    RegisterType<CameraFadeOnStart>("CameraFadeOnStart");
    RegisterType<CheckIfBelowLevel>("CheckIfBelowLevel");
    // Platform services.
    ENGINE_REGISTER(AchievementManager);
    ENGINE_REGISTER(Achievement_Mobile);
    ENGINE_REGISTER(Achievement_Default);
    ENGINE_REGISTER(AchievementTrigger);
    ENGINE_REGISTER(PlatformInitializer_Android);
    ENGINE_REGISTER(UserSelector);
    ENGINE_REGISTER(NoUserPanel);
    // Items and characters (one function per folder), and the pointer at scene start.
    RegisterItemsTypes();
    RegisterCharactersTypes();
    ENGINE_REGISTER(LockMouse);
    ENGINE_REGISTER(ShowUnlockMouse);
    // Interface.
    RegisterType<PausePanelController>("PausePanelController");
    RegisterType<Loghi>("Loghi");
    RegisterType<VFXMenu>("VFXMenu");

    // Input.
    engine::RegisterType<ControllerManager>("ControllerManager");
    engine::RegisterType<ControllerPlatform_Default>("ControllerPlatform_Default");
    engine::RegisterType<ControllerPlatform_Android>("ControllerPlatform_Android");
    // Rendering.
    RegisterType<PixelNostalgia>("PixelNostalgia");
    RegisterType<CheckPixelResolution>("CheckPixelResolution");
    RegisterType<UpdatePixelNostalgia>("UpdatePixelNostalgia");
    RegisterType<LerpDitheringOverTime>("LerpDitheringOverTime");

    // Player.
    RegisterType<FirstPersonDrifter>("FirstPersonDrifter");
    RegisterType<SetPlayerSpeed>("SetPlayerSpeed");
    RegisterType<CustomGravity>("CustomGravity");
    RegisterType<PushPlayerOnCollision>("PushPlayerOnCollision");
    ENGINE_REGISTER(MouseLook);
    RegisterType<GhostLook>("GhostLook");
    RegisterType<MouseLookBedrooms>("MouseLookBedrooms");
    RegisterType<HeadBob>("HeadBob");
    RegisterType<CameraZoom>("CameraZoom");
    RegisterType<FlyCamera>("FlyCamera");
    RegisterType<FlyCam>("FlyCam");
    RegisterType<ExtendedFlycam>("ExtendedFlycam");
    RegisterType<FlyController>("FlyController");
}

}  // namespace game
