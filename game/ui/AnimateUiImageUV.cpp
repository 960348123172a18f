// The interface sprite-sheet animation.
#include "game/ui/AnimateUiImageUV.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"

namespace game {

// Steps index through the tiles of a sheet and moves the material's texture window to match.
// Enabling sets the window to one tile and starts an endless routine, which turns index into an
// offset through tileOffset.
void AnimateUiImageUV::Describe(engine::TypeBuilder<AnimateUiImageUV>& b) {
    ENGINE_FIELD(b, columns);
    ENGINE_FIELD(b, rows);
    ENGINE_FIELD(b, framesPerSecond);
    ENGINE_FIELD(b, index);
}

// Tiles count along a row first: in a 2 x 2 sheet, index 3 is column 1, row 1, giving (0.5, 0.5).
engine::Vec2 AnimateUiImageUV::tileOffset() const {
    if (columns <= 0 || rows <= 0) return {0, 0};
    return {float(index % columns) / float(columns), float(index / columns) / float(rows)};
}

void AnimateUiImageUV::OnEnable() {
    rend = GetComponent<engine::ui::RawImage>();
    if (columns <= 0 || rows <= 0) {
        engine::LogError(engine::Str("AnimateUiImageUV on \"", gameObject().path(), "\": columns and rows must be positive"));
        return;
    }
    // Stops an earlier run first, as two loops would both advance index and double the speed.
    if (tiles_) StopRoutine(tiles_);
    tiles_ = StartRoutine(Tiles());
    if (engine::ui::RawImage* img = rend.get(); img && img->material)
        img->material->SetTextureScale("_MainTex", {1.0f / float(columns), 1.0f / float(rows)});
}

engine::Routine AnimateUiImageUV::Tiles() {
    for (;;) {
        // Advances before drawing, so a fresh index of 0 shows tile 1 first.
        if (++index >= columns * rows) index = 0;
        if (engine::ui::RawImage* img = rend.get(); img && img->material)
            img->material->SetTextureOffset("_MainTex", tileOffset());
        if (framesPerSecond > 0) co_await engine::WaitForSeconds(1.0 / double(framesPerSecond));
        else co_await engine::NextFrame();
    }
}

}  // namespace game
