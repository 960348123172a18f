// The game-wide platform setting.
#include "game/flow/Platform.h"

namespace game {
namespace {
Platform g_platform = Platform::Default;
}

Platform CurrentPlatform() { return g_platform; }
void SetCurrentPlatform(Platform platform) { g_platform = platform; }

std::optional<Platform> ParsePlatform(std::string_view name) {
    if (name == "android") return Platform::Android;
    if (name == "default") return Platform::Default;
    return std::nullopt;
}

}  // namespace game
