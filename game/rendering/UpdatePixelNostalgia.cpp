// Turns dithering on for each listed effect and rebuilds it, once, in the first frame.
#include "game/rendering/UpdatePixelNostalgia.h"

#include "engine/core/log.h"

namespace game {

void UpdatePixelNostalgia::Describe(engine::TypeBuilder<UpdatePixelNostalgia>& t) {
    ENGINE_FIELD(t, pixelNostalgia);
}

void UpdatePixelNostalgia::Start() {
    for (auto& ref : pixelNostalgia) {
        PixelNostalgia* effect = ref.get();
        if (!effect) continue;  // an entry whose camera is gone
        effect->settings().doDithering = true;
        effect->UpdateEffectSettings();
        engine::Log("ho aggiornato i setting di risoluzione");
    }
}

}  // namespace game
