// The stepped-clock engine fixture.
#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <unistd.h>

#include "engine/scene/layers.h"

namespace test {

// Gives each test its own headless engine with a data folder named after the process and the test,
// and moves it on by frames of a length the caller picks.
EngineTest::EngineTest(std::string assetsDir) {
    std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : testName)
        if (c == '/') c = '_';
    dataDir_ = (std::filesystem::temp_directory_path() / ("gw-test-" + std::to_string(::getpid()) + "-" + testName)).string();
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::EngineConfig config;
    config.assetsDir = std::move(assetsDir);
    config.dataDir = dataDir_;
    config.headless = true;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::project::Load(std::string(GW_TEST_ASSETS_DIR) + "/project.json");
}

EngineTest::~EngineTest() {
    // The engine goes first, while its folder still exists; the error code keeps a failed removal
    // from throwing.
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::Step(double dt, int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

void EngineTest::LoadSceneText(const std::string& name, const std::string& json) {
    engine::SceneManager::AddSceneSource(name, json);
    engine::SceneManager::LoadScene(name);
    // The load takes place at the end of a frame, so a frame of no duration completes it.
    Step(0);
}

}  // namespace test
