// FootPrintSystem: an inspection tool for an interface picture (the footprint drawings). When it starts
// it copies the picture of the Image on its object into a point-filtered texture of its own, logs the
// pixel count ("Totalpixels N"), the number of distinct colours ("Indexedcolorsz N") and each colour
// ("#RRGGBB"); while the primary mouse button is held it paints the pixel under the pointer (mousePos)
// in drawColor.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace game {

class FootPrintSystem : public engine::Behaviour {
public:
    engine::Color drawColor = engine::Color::Red();
    engine::Vec2 mousePos{0, 0};  // the pixel painted, in the picture's pixels

    // The copy shown for the picture (null until it starts, or when the picture cannot be read).
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    // Copies a picture and logs its pixel and colour counts and colours.
    void Inspect(const engine::Texture2D& picture);
    // Paints one pixel of the copy (outside the picture: nothing).
    void PaintAt(engine::Vec2 pixel);

    static void Describe(engine::TypeBuilder<FootPrintSystem>& t);

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Texture2D> texture_;
};

}  // namespace game
