// Registration of the engine's component types and installation of its frame modules.
#pragma once

namespace engine {

class Engine;

struct ModuleOptions {
    bool headless = true;      // no window or sound device
    bool scriptedInput = false;  // tests drive input themselves
};

// Makes the engine's component types known to scene files. Safe to call more than once.
void RegisterEngineTypes();
// Adds the standard modules (input, tweens, audio, rendering, physics...) in frame order.
void InstallModules(Engine& engine, const ModuleOptions& options);

}  // namespace engine
