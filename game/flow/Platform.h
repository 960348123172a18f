// The target platform of this run (the app sets it from --platform before start-up) and the screen's
// aspect-ratio class.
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

enum class AspectRatio : int32_t { ar_16_9 = 0, ar_19_9 = 1, ar_4_3 = 2 };

// The platform the game runs as; Default (desktop) unless set.
Platform CurrentPlatform();
void SetCurrentPlatform(Platform platform);
// "android" → Android, "default" → Default; anything else is none.
std::optional<Platform> ParsePlatform(std::string_view name);

// Classifies a screen by width / height in single precision: below 1.7 is 4:3, up to 1.9 is 16:9,
// above is 19:9.
AspectRatio ClassifyAspectRatio(int width, int height);

}  // namespace game
