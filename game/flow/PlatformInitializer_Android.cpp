// Android start-up steps; each waits for the game service without a time-out.
#include "game/flow/PlatformInitializer_Android.h"

#include "engine/engine.h"
#include "engine/services/game_service.h"
#include "game/persistence/DataInterface.h"
#include "game/platform/User_Android.h"

namespace game {

using engine::services::ClientConfiguration;
using engine::services::GameServices;

// Runs the Android start-up steps as routines: create the game-service client, sign the player in,
// then load the save data. The base runs them one after another, so a step that keeps waiting
// holds back those after it.
engine::Routine PlatformInitializer_Android::InizializePlatformPlugin() {
    // Replaces the 60 that the boot manager set in its Awake, since this step runs later, from its
    // Start.
    engine::Engine::Current().targetFrameRate = kFrameRate;
    GameServices::InitializeInstance(ClientConfiguration::Builder().EnableSavedGames().Build());
    GameServices::SetDebugLog(true);
    GameServices::Activate();
    auto clientExists = [] { return GameServices::Instance() != nullptr; };
    co_await engine::WaitUntil(clientExists);
}

engine::Routine PlatformInitializer_Android::AuthenticateUser() {
    user_ = std::make_unique<User_Android>();
    user_->Authenticate({});
    auto finished = [this] { return user_ && user_->IsAuthenticated(); };
    co_await engine::WaitUntil(finished);
}

engine::Routine PlatformInitializer_Android::InitializeAndLoadData() {
    DataInterface::Initialize();
    // Load waits for initialization, and the step ends only when IsReady holds, because the base
    // reports start-up complete right after it.
    co_await engine::WaitUntil(DataInterface::IsInitialized);
    DataInterface::Load();
    co_await engine::WaitUntil(DataInterface::IsReady);
}

}  // namespace game
