// The 3D title's colour.
#include "game/ui/TitleMenu.h"

#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/G.h"

namespace game {

// Tints the title's letters every frame from the menu text's colour and the canvas group's alpha,
// after a one-time layout change for 4:3 screens in Awake.
void TitleMenu::Awake() {
    if (G::AspectRatio() != AspectRatio::ar_4_3) return;
    transform().SetLocalScale(transform().localScale() * 0.9f);
    if (auto* rt = GetComponent<engine::ui::RectTransform>()) rt->anchoredPosition = {280, -145};
}

void TitleMenu::Update() {
    const engine::ui::Text* t = target.get();
    const engine::ui::CanvasGroup* g = targetCanvas.get();
    if (!t || !g) return;
    // The text's own alpha is dropped, so the letters fade with the group alone.
    updateColor = engine::Color(t->color.r, t->color.g, t->color.b, g->alpha);
    for (auto& r : letters) {
        engine::Component* letter = r.get();
        // This g hides the canvas group of the same name, whose alpha is already in updateColor.
        if (auto* g = dynamic_cast<engine::ui::Graphic*>(letter)) g->color = updateColor;
        else if (auto* rend = dynamic_cast<engine::Renderer*>(letter))
            if (engine::Material* m = rend->material()) m->SetColor(updateColor);
    }
}

}  // namespace game
