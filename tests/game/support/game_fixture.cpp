// The game fixture.
#include "tests/game/support/game_fixture.h"

#include "engine/core/assets.h"
#include "engine/register.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "game/persistence/DataInterface.h"
#include "game/register.h"

namespace test {

// Sets up a headless engine with scripted input for flow tests, then runs it frame by frame until
// a condition holds. The saved data is static and is reset on both construction and destruction,
// so no test sees another's record.
GameTest::GameTest() {
    engine::assets::ClearCache();  // assets such as the mixer keep state; each test starts afresh
    game::RegisterGameTypes();
    engine::ModuleOptions options;
    options.headless = true;
    options.scriptedInput = true;
    engine::InstallModules(*engine_, options);
    game::DataInterface::Reset();
    engine::SceneManager::SetBuildList(engine::scene_file::ReadBuildList());
}

GameTest::~GameTest() { game::DataInterface::Reset(); }

// The condition is tested before each frame and once after the last, so one that already holds
// costs no step.
bool GameTest::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0; i < int(maxSeconds * 60); ++i) {
        if (done()) return true;
        Step(1.0 / 60.0);
    }
    return done();
}

void GameTest::BootToHome() {
    engine::SceneManager::LoadScene(0);
    // A failed ASSERT returns only from this function, and the calling test goes on.
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home"; }));
}

std::string GameTest::ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

}  // namespace test
