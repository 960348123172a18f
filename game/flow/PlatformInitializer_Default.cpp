// Desktop start-up steps.
#include "game/flow/PlatformInitializer_Default.h"

#include "game/persistence/DataInterface.h"
#include "game/platform/User_Default.h"

namespace game {

// Carries out the start-up steps on desktop with no service to wait for. The first two steps take
// a frame each; the last calls Initialize and Load back to back and finishes without suspending.
engine::Routine PlatformInitializer_Default::InizializePlatformPlugin() { co_await engine::NextFrame(); }

engine::Routine PlatformInitializer_Default::AuthenticateUser() {
    user_ = std::make_unique<User_Default>();
    user_->Authenticate("User");
    co_await engine::NextFrame();
}

engine::Routine PlatformInitializer_Default::InitializeAndLoadData() {
    DataInterface::Initialize();
    DataInterface::Load();
    co_return;
}

}  // namespace game
