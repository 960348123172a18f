// The list of the engine's component types and modules; each module adds its line here.
#include "engine/register.h"

#include "engine/engine.h"

namespace engine {

void RegisterEngineTypes() {
}

void InstallModules(Engine& engine, const ModuleOptions& options) {
    (void)engine;
    (void)options;
}

}  // namespace engine
