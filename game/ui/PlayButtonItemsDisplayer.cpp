// The per-level count.
#include "game/ui/PlayButtonItemsDisplayer.h"

#include <string>

#include "engine/scene/game_object.h"

namespace game {

// Counts the unlocked images of the panel that levelView shows and writes the tally beside the eye
// icon. PanelChange picks the thumbnail list and passes it to DisplayItems. The count restarts
// from zero on each call, so nothing carries over between panels.
void PlayButtonItemsDisplayer::Describe(engine::TypeBuilder<PlayButtonItemsDisplayer>& t) {
    ENGINE_FIELD(t, text);
    ENGINE_FIELD(t, occhio);
    ENGINE_FIELD(t, levelView);
    ENGINE_FIELD(t, Livello1);
    ENGINE_FIELD(t, Nebbia);
    ENGINE_FIELD(t, BiancoENero);
    ENGINE_FIELD(t, Deserto);
    ENGINE_FIELD(t, DesertoCarboncino);
    ENGINE_FIELD(t, Cartoncino);
    ENGINE_FIELD(t, Giungla);
    ENGINE_FIELD(t, collectedItems);
    ENGINE_METHOD(t, PanelChange);
}

void PlayButtonItemsDisplayer::PanelChange() {
    const engine::ui::ScrollSnap* view = levelView.get();
    if (!view) return;
    // The order must match the strip's panel numbers: panel 0 counts Livello1 and panel 6 counts
    // Giungla.
    const Thumbnails* arrays[] = {&Livello1, &Nebbia, &BiancoENero, &Deserto, &DesertoCarboncino, &Cartoncino, &Giungla};
    const int panel = view->currentPanel();
    if (panel < 0 || panel > 6) return;
    DisplayItems(*arrays[panel]);
}

void PlayButtonItemsDisplayer::DisplayItems(const Thumbnails& a) {
    collectedItems = 0;
    for (const auto& p : a)
        if (const PassArtInfo* info = p.get(); info && info->IsUnlocked()) ++collectedItems;
    engine::ui::Text* t = text.get();
    engine::GameObject* eye = occhio.get();
    if (collectedItems > 0) {
        // The total is the list's length, null entries included, so three unlocked out of five
        // entries reads "    : 3 / 5".
        if (t) t->SetText("    : " + std::to_string(collectedItems) + " / " + std::to_string(a.size()));
        if (eye) eye->SetActive(true);
    } else {
        if (t) t->SetText("");
        if (eye) eye->SetActive(false);
    }
}

}  // namespace game
