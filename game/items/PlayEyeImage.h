// Keeps an image's alpha equal to a text's, so the two fade in and out together.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class PlayEyeImage : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> reference;

    static void Describe(engine::TypeBuilder<PlayEyeImage>& t) {
        ENGINE_FIELD(t, img);
        ENGINE_FIELD(t, reference);
    }

protected:
    void Update() override {
        engine::ui::Image* image = img.get();
        engine::ui::Text* text = reference.get();
        if (image && text) image->color = engine::Color(1, 1, 1, text->color.a);
    }
};

}  // namespace game
