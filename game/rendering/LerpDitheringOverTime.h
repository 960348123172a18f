// Eases the pixel look's dither strength from its current value to a target over some seconds.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/rendering/PixelNostalgia.h"

namespace game {

class LerpDitheringOverTime : public engine::Behaviour {
public:
    float Seconds = 5;
    float t = 0;
    int EndDitheringValue = 0;
    int StartDitheringValue = 0;
    float UpdateLerp = 0;
    float UpdateDithering = 0;
    engine::Ref<PixelNostalgia> pixelNostalgia;

    // The restart after a death, as the game manager and the inventory manager provide it. Until those
    // are hooked in (by their own registration) the branch does nothing.
    struct RestartHooks {
        std::function<bool()> restartingLevel;         // the game manager's RestartingLevel
        std::function<void()> clearRestartingLevel;
        std::function<void()> fadeOutDeathBackground;  // inventory: show the death background, fade it to clear
    };
    static RestartHooks restartHooks;

    static void Describe(engine::TypeBuilder<LerpDitheringOverTime>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Ease();
};

}  // namespace game
