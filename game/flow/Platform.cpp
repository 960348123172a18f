// The game-wide platform setting and aspect-ratio classes.
#include "game/flow/Platform.h"

namespace game {
namespace {
// Holds one process-wide platform value that set-up code reads to pick its back-ends, and turns
// names and screen sizes into enum values.
Platform g_platform = Platform::Default;
}

Platform CurrentPlatform() { return g_platform; }
void SetCurrentPlatform(Platform platform) { g_platform = platform; }

std::optional<Platform> ParsePlatform(std::string_view name) {
    // The match is exact and case-sensitive, so "Android" gives none.
    if (name == "android") return Platform::Android;
    if (name == "default") return Platform::Default;
    return std::nullopt;
}

AspectRatio ClassifyAspectRatio(int width, int height) {
    float ratio = float(width) / float(height);
    // 1024 x 768 gives 1.33 and is 4:3, 1920 x 1080 gives 1.78 and is 16:9, 2400 x 1080 gives 2.22
    // and is 19:9.
    if (ratio < 1.7f) return AspectRatio::ar_4_3;
    if (ratio <= 1.9f) return AspectRatio::ar_16_9;
    return AspectRatio::ar_19_9;
}

}  // namespace game
