// The dither easing: f = t / Seconds, value = lerp(start, end, f²), written every frame until done.
#include "game/rendering/LerpDitheringOverTime.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/flow/GameManager.h"
#include "game/items/InventoryManager.h"

namespace game {

// Eases the dither strength held in the effect's settings, and hands the work after a restart to
// replaceable hooks. Awake deals with a pending restart, OnEnable takes the start value and
// launches Ease, and Ease writes one step a frame until t reaches Seconds. UpdateEffectSettings
// follows each write, because a new strength reaches the camera only when its commands are
// recorded again.
LerpDitheringOverTime::RestartHooks LerpDitheringOverTime::DefaultRestartHooks() {
    RestartHooks h;
    h.restartingLevel = [] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->RestartingLevel;
    };
    h.clearRestartingLevel = [] {
        if (GameManager* gm = GameManager::Instance()) gm->RestartingLevel = false;
    };
    h.fadeOutDeathBackground = [] { InventoryManager::FadeOutDeathBackgroundAfterRestart(); };
    return h;
}

// The default hooks look up the game manager when they are called, not here, so this static can be
// set up before a manager exists.
LerpDitheringOverTime::RestartHooks LerpDitheringOverTime::restartHooks = LerpDitheringOverTime::DefaultRestartHooks();

void LerpDitheringOverTime::Describe(engine::TypeBuilder<LerpDitheringOverTime>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, t);
    ENGINE_FIELD(b, EndDitheringValue);
    ENGINE_FIELD(b, StartDitheringValue);
    ENGINE_FIELD(b, UpdateLerp);
    ENGINE_FIELD(b, UpdateDithering);
    ENGINE_FIELD(b, pixelNostalgia);
}

void LerpDitheringOverTime::Awake() {
    // A restart after death: the inventory's death background fades away over the new level.
    if (restartHooks.restartingLevel && restartHooks.restartingLevel()) {
        // The flag is cleared first, so one restart is handled once.
        if (restartHooks.clearRestartingLevel) restartHooks.clearRestartingLevel();
        if (restartHooks.fadeOutDeathBackground) restartHooks.fadeOutDeathBackground();
    }
}

void LerpDitheringOverTime::OnEnable() {
    // Enabling again must not leave two eases writing the same setting.
    StopAllRoutines();
    PixelNostalgia* effect = pixelNostalgia.get();
    if (!effect) {
        engine::LogError(engine::Str("LerpDitheringOverTime on \"", gameObject().name(), "\" has no pixelNostalgia set"));
        return;
    }
    // The ease starts from the strength in force, so a StartDitheringValue set beforehand is
    // overwritten.
    StartDitheringValue = effect->settings().ditherSeparation;
    StartRoutine(Ease());
}

engine::Routine LerpDitheringOverTime::Ease() {
    co_await engine::WaitForEndOfFrame();
    while (true) {
        PixelNostalgia* effect = pixelNostalgia.get();
        if (!effect) co_return;
        t += engine::Time::DeltaTime();
        // A zero or negative duration ends at once (the quotient would be undefined).
        const float f = Seconds > 0 ? t / Seconds : 1.0f;
        // Squaring gives a slow start: from 256 to 0 over 5 seconds, t = 2.5 gives f = 0.5, f² =
        // 0.25 and a strength of 192.
        UpdateLerp = f * f;
        UpdateDithering = engine::math::Lerp(float(StartDitheringValue), float(EndDitheringValue), UpdateLerp);
        effect->settings().ditherSeparation = int(std::trunc(UpdateDithering));
        effect->UpdateEffectSettings();
        if (t >= Seconds) {
            // The last step can land past Seconds, so the exact end value is written after it; t =
            // 0 readies the next run.
            t = 0;
            effect->settings().ditherSeparation = EndDitheringValue;
            effect->UpdateEffectSettings();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
