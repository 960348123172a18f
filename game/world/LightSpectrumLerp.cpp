// The light colour cycle: linear in time, each leg through HSB.
#include "game/world/LightSpectrumLerp.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace game {

// Steps a set of lights around a looping list of colours. Start picks the first leg, and each
// Update shows the blend at timer before advancing it. When timer passes 1, index moves on and
// wraps, and the next leg starts from the colour last shown.
void LightSpectrumLerp::Describe(engine::TypeBuilder<LightSpectrumLerp>& b) {
    ENGINE_FIELD(b, lights);
    ENGINE_FIELD(b, colors);
    ENGINE_FIELD(b, startColor);
    ENGINE_FIELD(b, duration);
    ENGINE_FIELD(b, timer);
    ENGINE_FIELD(b, index);
    ENGINE_FIELD(b, startColorHSB);
    ENGINE_FIELD(b, endColorHSB);
    ENGINE_FIELD(b, currentColorHSB);
    ENGINE_FIELD(b, currentColor);
}

void LightSpectrumLerp::Start() {
    if (colors.empty()) {
        engine::LogWarning(engine::Str("LightSpectrumLerp on \"", gameObject().path(), "\" has no colours to cycle through"));
        SetEnabled(false);
        return;
    }
    // A stored index outside the list falls back to 0, so the lookup below stays in range.
    if (index < 0 || index >= int(colors.size())) index = 0;
    startColorHSB = HSBColor::FromColor(startColor);
    endColorHSB = HSBColor::FromColor(colors[size_t(index)]);
}

void LightSpectrumLerp::Update() {
    currentColorHSB = HSBColor::Lerp(startColorHSB, endColorHSB, timer);
    currentColor = currentColorHSB.ToColor();
    for (auto& ref : lights)
        if (engine::Light* l = ref.get()) l->color = currentColor;
    // With duration 3, a 0.3 second frame adds 0.1. A duration of zero or less adds a whole leg
    // per frame.
    timer += duration > 0 ? engine::Time::DeltaTime() / duration : 1.0f;
    if (timer > 1) {
        index = (index + 1) % int(colors.size());
        timer -= 1;
        // Starting from the shown colour rather than the old end colour avoids a visible jump.
        startColorHSB = currentColorHSB;
        endColorHSB = HSBColor::FromColor(colors[size_t(index)]);
    }
}

}  // namespace game
