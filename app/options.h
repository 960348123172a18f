// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/service_settings.h"

namespace app {

struct Options {
    std::string platform = "default";   // default | android
    int level = -1;                     // start in this level (0..6) instead of home
    std::string scene;                  // or in this scene, by name (one outside the build list too)
    bool debugOverlay = false;          // the debug overlay shown from the start
    bool headless = false;              // no window, no sound device
    bool headlessForced = false;        // chosen because there is no display
    double seconds = -1;                // run this long (game seconds in headless runs), then quit
    long long frames = -1;              // or this many frames
    std::string dataDir;                // overrides the per-user data folder
    std::string assetsDir;              // overrides the assets folder
    std::string logLevel = "info";
    bool demo = false;                  // scripted tour: home, two levels, back home
    bool autoplay = false;              // a scripted player follows the level's route
    std::string screenshot;             // write a PNG of the last frame here
    double screenshotEvery = 0;         // and/or one every N seconds into screenshotDir
    std::string screenshotDir;
    std::string recordPath;             // write every frame's input and duration here
    std::string replayPath;             // run the frames of this recording instead of live input
    // The game-service stand-in: directory (empty: "service" in the data directory), latency, faults.
    engine::services::StandInSettings services;
    std::string audioCapture;           // write the mixed sound to this WAV file
    std::string inputScript;            // timed key presses for a headless run (app/input_script.h)
    std::optional<uint32_t> seed;       // the shared random numbers start here (else from the clock)
};

// Parses argv; on a bad option prints the problem and the usage to stderr and returns nothing.
std::optional<Options> ParseOptions(int argc, char** argv);
void PrintUsage();

}  // namespace app
