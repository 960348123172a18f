// The target platform of this run and its selection (the app sets it from --platform before start-up).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class Platform : int32_t {
    Default = 0,
    Steam = 1,
    Switch = 2,
    XboxONE = 3,
    PS4 = 4,
    WebGL = 5,
    Android = 6,
    IOS = 7,
};

// The platform the game runs as; Default (desktop) unless set.
Platform CurrentPlatform();
void SetCurrentPlatform(Platform platform);
// "android" → Android, "default" → Default; anything else is none.
std::optional<Platform> ParsePlatform(std::string_view name);

}  // namespace game
