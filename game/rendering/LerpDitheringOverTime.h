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

    // The restart after a death: the game manager's RestartingLevel flag, and the inventory manager's
    // death background (shown, then faded to clear). The defaults read and clear the game manager's flag;
    // the default death background is the level inventory's, faded from its colour to clear.
    struct RestartHooks {
        std::function<bool()> restartingLevel;
        std::function<void()> clearRestartingLevel;
        std::function<void()> fadeOutDeathBackground;
    };
    static RestartHooks restartHooks;
    static RestartHooks DefaultRestartHooks();

    static void Describe(engine::TypeBuilder<LerpDitheringOverTime>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Ease();
};

}  // namespace game
