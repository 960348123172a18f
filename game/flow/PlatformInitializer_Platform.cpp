// The start-up routine shared by every platform.
#include "game/flow/PlatformInitializer_Platform.h"

#include "game/flow/PlatformInitializerManager.h"

namespace game {

// Runs the platform steps strictly in order in a routine on this component, each starting when the
// one before has finished. The initialized flag is set last because the boot manager polls it
// before loading the first scene.
void PlatformInitializer_Platform::Initialize() { StartRoutine(StartUp()); }

engine::Routine PlatformInitializer_Platform::StartUp() {
    co_await InizializePlatformPlugin();
    co_await AuthenticateUser();
    co_await InitializeAndLoadData();
    SetIsInitialized(true);
}

IGameManagerHelper* PlatformInitializer_Platform::_GameManager() const {
    auto* manager = PlatformInitializerManager::Instance();
    return manager ? manager->GameManager() : nullptr;
}

}  // namespace game
