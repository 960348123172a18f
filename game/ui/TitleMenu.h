// The 3D title: its letters take the colour of a menu text and the alpha of a canvas group, so they
// switch and fade with the menu. A letter is a renderer (its material's colour is set) or an interface
// graphic on a world canvas (its colour is set).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace game {

class TitleMenu : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Component>> letters;
    engine::Ref<engine::ui::Text> target;
    engine::Ref<engine::ui::CanvasGroup> targetCanvas;
    engine::Color updateColor = engine::Color::White();

    static void Describe(engine::TypeBuilder<TitleMenu>& t) {
        ENGINE_FIELD(t, letters);
        ENGINE_FIELD(t, target);
        ENGINE_FIELD(t, targetCanvas);
        ENGINE_FIELD(t, updateColor);
    }

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
