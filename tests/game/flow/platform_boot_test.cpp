// The boot of each platform configuration through the real boot scene: which back-ends it installs, the
// frame-rate target, sign-in outcomes, and that the first scene waits for the service.
#include <gtest/gtest.h>

#include "engine/services/services_module.h"
#include "game/flow/Platform.h"
#include "game/flow/PlatformInitializerManager.h"
#include "game/flow/PlatformInitializer_Android.h"
#include "game/flow/PlatformInitializer_Default.h"
#include "game/persistence/DataInterface.h"
#include "game/persistence/DataInterface_Android.h"
#include "game/persistence/DataInterface_Default.h"
#include "game/platform/AchievementManager.h"
#include "game/platform/Achievement_Default.h"
#include "game/platform/Achievement_Mobile.h"
#include "game/platform/User.h"
#include "tests/game/support/game_fixture.h"

using namespace game;
using namespace engine::services;

namespace {

// One boot configuration with the outcome expected from it. The fault and the platform go in
// before the boot; the other fields are checked after it.
struct BootCase {
    const char* name;
    Platform platform;
    FaultKind signIn;
    // The refused and failed sign-ins carry a name too, because the boot then goes on as a guest.
    const char* userName;  // null: the first scene must not load
    int frameRate;
};

class PlatformBootTest : public test::GameTest, public ::testing::WithParamInterface<BootCase> {
protected:
    // The platform setting outlives the fixture, so it is put back; otherwise a test run after an
    // Android case would boot as Android.
    ~PlatformBootTest() override { SetCurrentPlatform(Platform::Default); }
};

TEST_P(PlatformBootTest, FirstSceneLoadsAfterSignInAndTheDataStepWithThePlatformsBackEnds) {
    const BootCase& c = GetParam();
    SetCurrentPlatform(c.platform);
    // The fault has to be set before scene 0 loads, because the boot started by that load is what
    // signs in.
    ServicesModule::Of(*engine_).SetFault(ServiceOperation::SignIn, c.signIn);
    bool loaded = false, readyAtLoad = false;
    // The handler captures locals by reference, so it must be unsubscribed before the test body
    // ends. Readiness is sampled inside it, since a check made after the wait could pass even if
    // the data step finished later than the load.
    int token = engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene& s, engine::LoadSceneMode) {
        if (s.name() != "Logo") return;
        loaded = true;
        readyAtLoad = DataInterface::IsReady();
    });
    engine::SceneManager::LoadScene(0);
    // The result is not checked here: running into the limit is the expected outcome when sign-in
    // is never answered.
    RunUntil([&] { return loaded; }, 5);
    engine::SceneManager::sceneLoaded().Unsubscribe(token);
    PlatformInitializerManager* boot = PlatformInitializerManager::Instance();
    ASSERT_NE(boot, nullptr);
    auto* user = dynamic_cast<game::User*>(boot->User());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(engine::Engine::Current().targetFrameRate, c.frameRate);
    EXPECT_EQ(engine::Engine::Current().sleepTimeout, -1);
    // The checks come in pairs, so a boot that installs both back-ends, or neither, fails on
    // either platform.
    const bool android = c.platform == Platform::Android;
    EXPECT_EQ(boot->GetComponent<PlatformInitializer_Android>() != nullptr, android);
    EXPECT_EQ(boot->GetComponent<PlatformInitializer_Default>() != nullptr, !android);
    if (!c.userName) {
        // No time-out: the boot waits for the service's answer.
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(user->IsAuthenticated());
        EXPECT_FALSE(DataInterface::IsInitialized());
        return;
    }
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(readyAtLoad);
    // This holds for a refused or failed sign-in as well; only the name, Guest, tells those cases
    // from a real account.
    EXPECT_TRUE(user->IsAuthenticated());
    EXPECT_EQ(user->Name(), c.userName);
    // Casting the address gives null on a mismatch, where casting the reference would throw.
    EXPECT_EQ(dynamic_cast<DataInterfacePlatform::DataInterface_Android*>(&DataInterface::Backend()) != nullptr, android);
    EXPECT_EQ(dynamic_cast<DataInterfacePlatform::DataInterface_Default*>(&DataInterface::Backend()) != nullptr, !android);
    AchievementManager* achievements = AchievementManager::Instance();
    ASSERT_NE(achievements, nullptr);
    EXPECT_EQ(achievements->GetComponent<Achievement_Mobile>() != nullptr, android);
    EXPECT_EQ(achievements->GetComponent<Achievement_Default>() != nullptr, !android);
    EXPECT_TRUE(RunUntil([this] { return ActiveScene() == "Home"; }));
}

// The case name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Configurations, PlatformBootTest,
    ::testing::Values(BootCase{"Default", Platform::Default, FaultKind::None, "Guest", 60},
                      BootCase{"AndroidSignedIn", Platform::Android, FaultKind::None, ServiceStore::kDefaultPlayerName,
                               PlatformInitializer_Android::kFrameRate},
                      BootCase{"AndroidSignInRefused", Platform::Android, FaultKind::Refuse, "Guest", PlatformInitializer_Android::kFrameRate},
                      BootCase{"AndroidSignInFails", Platform::Android, FaultKind::Fail, "Guest", PlatformInitializer_Android::kFrameRate},
                      BootCase{"AndroidSignInNeverAnswered", Platform::Android, FaultKind::Never, nullptr,
                               PlatformInitializer_Android::kFrameRate}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
