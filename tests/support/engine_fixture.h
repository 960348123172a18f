// A test engine with a stepped clock: each Step() runs one whole frame of the given duration.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "tests/support/test_paths.h"

namespace test {

class EngineTest : public ::testing::Test {
protected:
    // assetsDir: where scene and template files are looked up (the game's assets by default).
    explicit EngineTest(std::string assetsDir = GW_TEST_ASSETS_DIR);
    ~EngineTest() override;

    // Runs frames of dt seconds each.
    void Step(double dt = 1.0 / 60.0, int frames = 1);
    // Registers a scene source and loads it at once (through the end-of-frame load).
    void LoadSceneText(const std::string& name, const std::string& json);

    std::unique_ptr<engine::Engine> engine_;
    std::string dataDir_;
};

// Records calls in order, so tests can compare whole sequences.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string s) { calls.push_back(std::move(s)); }
    void Clear() { calls.clear(); }
};

}  // namespace test
