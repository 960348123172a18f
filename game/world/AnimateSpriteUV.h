// AnimateSpriteUV: a sprite-sheet flipbook. Frame i of a columns x rows grid sits at column i % columns
// and row i / columns, rows counted from the bottom of the sheet; the frame changes framesPerSecond
// times a second of game time.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class AnimateSpriteUV : public engine::Behaviour {
public:
    int columns = 2;
    int rows = 2;
    float framesPerSecond = 10;  // read at every frame change, so a new rate applies from the next one
    int index = 0;               // the frame shown; kept across disable and enable

    // The cell of the current frame as a texture offset and scale: (column / columns, row / rows) and
    // (1 / columns, 1 / rows).
    engine::Vec2 textureOffset() const;
    engine::Vec2 textureScale() const;

    void OnEnable() override;
    static void Describe(engine::TypeBuilder<AnimateSpriteUV>& t);
    // A grid of at least one cell, a positive rate and a renderer on the object.
    static void CheckAuthoring(const AnimateSpriteUV& a, engine::SceneCheckReport& report);

private:
    engine::Routine updateTiling();
    void ShowFrame();

    engine::Ref<engine::Renderer> renderer_;
    std::shared_ptr<engine::Sprite> ownSprite_;  // the renderer's sprite once this component set it
    engine::RoutineHandle tiling_;
};

}  // namespace game
