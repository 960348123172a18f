// The persistent data directory: the engine's setting, else the platform's per-user folder.
#include "engine/storage/data_directory.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Stops at one character, so the root "/" survives, while "/saves//" becomes "/saves".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// A relative XDG_DATA_HOME is ignored, as is an empty HOME; the last resort is relative to the
// working directory.
std::string FallbackDirectory(const std::string& appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + appName;
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/" + appName;
    return "./" + appName;
}

std::string PlatformDirectory(const std::string& appName) {
    if (appName.empty()) {
        LogWarning("No application name is configured: data is kept in ./data");
        return "data";
    }
    // Asked once per name: the platform's answer does not change while the program runs.
    static std::string cachedName, cachedDir;
    if (appName != cachedName) {
        // SDL returns a string that must be released with SDL_free; cachedDir holds its own copy
        // by then. A fallback is cached as well, so SDL is not asked again until the name changes.
        if (char* pref = SDL_GetPrefPath(appName.c_str(), appName.c_str())) {
            cachedDir = WithoutTrailingSlash(pref);
            SDL_free(pref);
        } else {
            cachedDir = WithoutTrailingSlash(FallbackDirectory(appName));
        }
        cachedName = appName;
    }
    return cachedDir;
}

}  // namespace

// Without a current engine the name is empty, which leads to "data". The folder is checked on
// every call, so one deleted meanwhile is created again. The path is returned even if creation
// fails, so callers must still handle failing file operations.
std::string DataDirectory() {
    std::string dir;
    const EngineConfig* config = Engine::HasCurrent() ? &Engine::Current().config() : nullptr;
    if (config && !config->dataDir.empty()) dir = WithoutTrailingSlash(config->dataDir);
    else dir = PlatformDirectory(config ? config->appName : std::string());
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        // Success clears ec, so an error left by the check above cannot trigger the warning.
        std::filesystem::create_directories(dir, ec);
        if (ec) LogWarning(Str("Cannot create the data directory ", dir, ": ", ec.message()));
    }
    return dir;
}

}  // namespace engine
