// The Android configuration on a stepped engine against the game-service stand-in: starting the client
// with a chosen user, the save data, the achievement manager, and later starts on the same directories.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/register.h"
#include "engine/scene/layers.h"
#include "engine/scene/game_object.h"
#include "engine/services/game_service.h"
#include "engine/services/services_module.h"
#include "engine/storage/prefs.h"
#include "game/flow/Platform.h"
#include "game/persistence/DataInterface.h"
#include "game/platform/AchievementManager.h"
#include "game/register.h"
#include "tests/support/engine_fixture.h"

namespace test {

// Who the game service knows when the game starts.
enum class UserKind {
    SignedIn,     // sign-in succeeded
    Guest,        // a local user object, but sign-in was refused
    NoLocalUser,  // the client was never activated
};

class AndroidTest : public EngineTest {
protected:

    AndroidTest() {
        game::SetCurrentPlatform(game::Platform::Android);
        Install();
    }
    ~AndroidTest() override {
        game::DataInterface::Reset();
        game::SetCurrentPlatform(game::Platform::Default);
    }

    std::string ServiceDir() const { return dataDir_ + "/service"; }
    engine::services::ServicesModule& Services() { return engine::services::ServicesModule::Of(*engine_); }
    engine::services::ServiceStore Store() const { return engine::services::ServiceStore(ServiceDir()); }

    // The client with the given user, as the Android initializer leaves it.
    void StartClient(UserKind kind) {
        using namespace engine::services;
        if (kind == UserKind::NoLocalUser) return;
        GameServices::InitializeInstance(ClientConfiguration::Builder().EnableSavedGames().Build());
        GameServices::Activate();
        if (kind == UserKind::Guest) Services().SetFault(ServiceOperation::SignIn, FaultKind::Refuse);
        bool answered = false;
        GameServices::Instance()->Authenticate(SignInPrompt::Once, [&](SignInStatus) { answered = true; });
        StepUntil([&] { return answered; });
        Services().SetFault(ServiceOperation::SignIn, FaultKind::None);
    }
    // The data step of the boot: the cloud back-end opened, then the record loaded.
    game::SaveData* BootData() {
        game::DataInterface::Initialize();
        StepUntil(game::DataInterface::IsInitialized);
        game::DataInterface::Load();
        return game::DataInterface::Data();
    }
    // The achievement manager on a boot object, initialized as the boot does once the data is ready.
    game::AchievementManager* BootAchievements() {
        engine::GameObject* boot = engine::CreateGameObject("Boot");
        auto* manager = boot->AddComponent<game::AchievementManager>();
        manager->Initialize();
        return manager;
    }
    // A later start of the game on the same data and service directories (the preferences are written as
    // the engine ends).
    void Restart() {
        game::DataInterface::Reset();
        engine::EngineConfig config = engine_->config();
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(config);
        engine::project::Load(std::string(GW_TEST_ASSETS_DIR) + "/project.json");
        Install();
    }
    // Steps frames of 1/60 s until done holds, at most limit frames; whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }

private:
    void Install() {
        engine::assets::ClearCache();
        game::RegisterGameTypes();
        engine::ModuleOptions options;
        options.headless = true;
        options.scriptedInput = true;
        options.services.directory = ServiceDir();
        options.services.latency = engine::services::Latency::Frames(1);
        engine::InstallModules(*engine_, options);
        game::DataInterface::Reset();
    }
};

}  // namespace test
