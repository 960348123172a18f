// The list of the engine's component types and modules; each module adds its line here.
#include "engine/register.h"

#include "engine/engine.h"
#include "engine/storage/storage_module.h"

namespace engine {

void RegisterEngineTypes() {
}

void InstallModules(Engine& engine, const ModuleOptions& options) {
    (void)options;
    if (!engine.Get<StorageModule>()) engine.AddModule(std::make_unique<StorageModule>());
}

}  // namespace engine
