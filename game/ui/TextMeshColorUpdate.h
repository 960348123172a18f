// Keeps a rich text in the colour of a reference text.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class TextMeshColorUpdate : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> txt;
    engine::Ref<engine::ui::Text> Reference;

    static void Describe(engine::TypeBuilder<TextMeshColorUpdate>& t) {
        ENGINE_FIELD(t, txt);
        ENGINE_FIELD(t, Reference);
    }

protected:
    void Update() override {
        engine::ui::Text* text = txt.get();
        const engine::ui::Text* ref = Reference.get();
        if (text && ref) text->color = ref->color;
    }
};

}  // namespace game
