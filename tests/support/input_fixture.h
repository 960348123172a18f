// A test engine with the input module on the scripted backend and the project's input data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace test {

class InputTest : public EngineTest {
protected:
    InputTest() {
        module = engine_->AddModule(std::make_unique<engine::InputModule>());
    }

    engine::ScriptedInputBackend& in() { return *module->scripted(); }
    engine::InputMapping& mapping() { return module->mapping(); }
    engine::InputPlayer& player(int id) { return *mapping().GetPlayer(id); }

    engine::InputModule* module = nullptr;
    LogCapture errorLog{engine::LogLevel::Error};
    // The error lines logged during the test.
    std::vector<std::string> errors() const { return errorLog.Texts(); }
};

}  // namespace test
