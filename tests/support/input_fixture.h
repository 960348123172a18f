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

namespace test {

class InputTest : public EngineTest {
protected:
    InputTest() {
        sink_ = engine::logging::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        module = engine_->AddModule(std::make_unique<engine::InputModule>());
    }
    ~InputTest() override { engine::logging::RemoveSink(sink_); }

    engine::ScriptedInputBackend& in() { return *module->scripted(); }
    engine::InputMapping& mapping() { return module->mapping(); }
    engine::InputPlayer& player(int id) { return *mapping().GetPlayer(id); }

    engine::InputModule* module = nullptr;
    std::vector<std::string> errors;  // error lines logged during the test

private:
    int sink_ = 0;
};

}  // namespace test
