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
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect).Field("fillAmount", &Image::fillAmount);
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText);
}

}  // namespace engine::ui
