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

constexpr const char* kAppName = "gallerywalk";

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

std::string FallbackDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kAppName;
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/" + kAppName;
    return std::string("./") + kAppName;
}

const std::string& PlatformDirectory() {
    static const std::string dir = [] {
        if (char* pref = SDL_GetPrefPath(kAppName, kAppName)) {
            std::string path = pref;
            SDL_free(pref);
            return WithoutTrailingSlash(path);
        }
        return WithoutTrailingSlash(FallbackDirectory());
    }();
    return dir;
}

}  // namespace

std::string DataDirectory() {
    std::string dir;
    if (Engine::HasCurrent() && !Engine::Current().config().dataDir.empty())
        dir = WithoutTrailingSlash(Engine::Current().config().dataDir);
    else
        dir = PlatformDirectory();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) LogWarning(Str("Cannot create the data directory ", dir, ": ", ec.message()));
    }
    return dir;
}

}  // namespace engine
