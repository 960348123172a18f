// The level selection's count of the current level's unlocked images ("    : 3 / 5" beside an eye
// icon), or nothing when none is unlocked. Shown first at the end of its first frame, once the
// thumbnails have read their state, then on every panel change.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_snap.h"
#include "game/ui/PassArtInfo.h"

namespace game {

class PlayButtonItemsDisplayer : public engine::Behaviour {
public:
    using Thumbnails = std::vector<engine::Ref<PassArtInfo>>;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::GameObject> occhio;  // the eye icon
    engine::Ref<engine::ui::ScrollSnap> levelView;
    Thumbnails Livello1, Nebbia, BiancoENero, Deserto, DesertoCarboncino, Cartoncino, Giungla;
    int collectedItems = 0;

    // Shows the count of the level view's current panel (nothing changes for a panel outside 0..6).
    void PanelChange();
    void DisplayItems(const Thumbnails& a);

    static void Describe(engine::TypeBuilder<PlayButtonItemsDisplayer>& t);

protected:
    void Start() override { StartRoutine(FirstShow()); }

private:
    engine::Routine FirstShow() {
        co_await engine::WaitForEndOfFrame();
        PanelChange();
    }
};

}  // namespace game
