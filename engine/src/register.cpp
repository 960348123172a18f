// The list of the engine's component types and modules; each module adds its line here.
#include "engine/register.h"

#include "engine/engine.h"
#include "engine/input/input_module.h"

namespace engine {

void RegisterEngineTypes() {
}

void InstallModules(Engine& engine, const ModuleOptions& options) {
    // Input first: its GatherInput opens the frame and other modules subscribe to its SDL events.
    InputModule::Options input;
    input.backend = options.scriptedInput || options.headless ? InputModule::BackendKind::Scripted : InputModule::BackendKind::Sdl;
    engine.AddModule(std::make_unique<InputModule>(input));
}

}  // namespace engine
