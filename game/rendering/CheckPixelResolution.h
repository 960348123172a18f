// Picks the pixel look's low-resolution fraction from the screen's width, again after every change of
// the screen's size.
#pragma once

#include "engine/scene/component.h"
#include "game/rendering/PixelNostalgia.h"

namespace game {

class CheckPixelResolution : public engine::Behaviour {
public:
    engine::Ref<PixelNostalgia> pixelNostalgia;

    // The fraction for a screen width in pixels.
    static float ScalarSizeForWidth(int width);

    static void Describe(engine::TypeBuilder<CheckPixelResolution>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Choose();
    int chosenWidth_ = 0, chosenHeight_ = 0;  // the screen size scalarSize was chosen for
};

}  // namespace game
