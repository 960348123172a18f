// Chooses scalarSize from the screen width once the scene runs, and again whenever the screen size changes.
#include "game/rendering/CheckPixelResolution.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"

namespace game {

void CheckPixelResolution::Describe(engine::TypeBuilder<CheckPixelResolution>& t) {
    ENGINE_FIELD(t, pixelNostalgia);
}

float CheckPixelResolution::ScalarSizeForWidth(int w) {
    if (w > 3000) return 0.09f;
    if (w > 2000) return 0.14f;
    if (w > 1600) return 0.17f;
    if (w >= 1367) return 0.2f;
    if (w > 1000) return 0.25f;
    if (w > 720) return 0.3f;
    return 0.4f;
}

void CheckPixelResolution::Awake() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->allowDynamicResolution = true;
}

void CheckPixelResolution::Start() { Choose(); }

void CheckPixelResolution::Update() {
    // A resized window, a switch to or from full screen or a rotated device: the blocks keep their size.
    if (engine::Screen::width() != chosenWidth_ || engine::Screen::height() != chosenHeight_) Choose();
}

void CheckPixelResolution::Choose() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    chosenWidth_ = w;
    chosenHeight_ = h;
    engine::Log(engine::Str("screen resolution is ", w, " x ", h));
    PixelNostalgia* effect = pixelNostalgia.get();
    if (!effect) {
        engine::LogError(engine::Str("CheckPixelResolution on \"", gameObject().name(), "\" has no pixelNostalgia set"));
        return;
    }
    effect->settings().scalarSize = ScalarSizeForWidth(w);
    effect->UpdateEffectSettings();
}

}  // namespace game
