// A stepped-clock engine with the game's types, modules and build list, for flow tests.
#pragma once

#include <functional>

#include "tests/support/engine_fixture.h"

namespace test {

class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;

    // Steps frames of 1/60 s until done() holds; false if it does not within maxSeconds.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30);
    // Boots from scene 0 until the home scene is active (with the real flow scenes).
    void BootToHome();
    std::string ActiveScene() const;
};

}  // namespace test
