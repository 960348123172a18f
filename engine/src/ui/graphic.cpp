// Interface graphics: field tables and the drawn colour.
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

Color Graphic::drawnColor() const {
    Color c = color;
    c.a *= GroupAlpha(gameObject());
    return c;
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    ENGINE_FIELD(t, color);
    ENGINE_FIELD(t, raycastTarget);
}

void Image::Describe(TypeBuilder<Image>& t) {
    ENGINE_FIELD(t, sprite);
    ENGINE_FIELD(t, preserveAspect);
    ENGINE_FIELD(t, fillAmount);
}

void Text::Describe(TypeBuilder<Text>& t) {
    ENGINE_FIELD(t, text);
    ENGINE_FIELD(t, font);
    ENGINE_FIELD(t, fontSize);
    ENGINE_FIELD(t, alignment);
    ENGINE_FIELD(t, richText);
}

}  // namespace engine::ui
