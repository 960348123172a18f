// A sprite sheet of columns x rows tiles played on a raw image's material, framesPerSecond tiles a
// second of game time. The first tile shown is tile 1; enabling again carries on from the current tile.
// The offset is set on the material the image uses, so images sharing it animate together.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class AnimateUiImageUV : public engine::Behaviour {
public:
    int columns = 2;
    int rows = 2;
    float framesPerSecond = 10;
    engine::Ref<engine::ui::RawImage> rend;  // taken from its own object on enable
    int index = 0;                           // the tile shown

    // The current tile's offset in the sheet: (column / columns, row / rows).
    engine::Vec2 tileOffset() const;

    static void Describe(engine::TypeBuilder<AnimateUiImageUV>& t);

protected:
    void OnEnable() override;

private:
    engine::Routine Tiles();
    engine::RoutineHandle tiles_;
};

}  // namespace game
