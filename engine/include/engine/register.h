// Registration of the engine's component types and installation of its frame modules.
#pragma once

#include <string>

#include "engine/services/service_settings.h"

namespace engine {

class Engine;

struct ModuleOptions {
    bool headless = true;      // no window or sound device
    bool scriptedInput = false;  // tests drive input themselves
    // Rendering: headless runs draw only when offscreenRender is set (SDL's offscreen driver, no display).
    bool offscreenRender = false;
    int width = 1280, height = 720;  // the window's or the offscreen surface's size
    bool fullScreen = false;
    bool gles = false;               // OpenGL ES 3.0 instead of OpenGL 3.3 core
    services::StandInSettings services;  // the game-service stand-in's directory, latency and faults
    std::string title;               // the window's title, given by the application
};

// Makes the engine's component types known to scene files. Safe to call more than once.
void RegisterEngineTypes();
// Adds the standard modules (input, tweens, audio, rendering, physics...) in frame order.
void InstallModules(Engine& engine, const ModuleOptions& options);

}  // namespace engine
