// Keeps every text of a list in the colour of a target text (nothing happens without a target).
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class CopyTextColorFromTarget : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Text>> texts;
    engine::Ref<engine::ui::Text> TargetText;

    static void Describe(engine::TypeBuilder<CopyTextColorFromTarget>& t) {
        ENGINE_FIELD(t, texts);
        ENGINE_FIELD(t, TargetText);
    }

protected:
    void Update() override {
        const engine::ui::Text* target = TargetText.get();
        if (!target) return;
        for (auto& r : texts)
            if (engine::ui::Text* text = r.get()) text->color = target->color;
    }
};

}  // namespace game
