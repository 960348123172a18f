// A simpler text menu: a gallery page, and a level start from the level view that fades the texts out
// and loads the level of the current panel + 1 after 4 s.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_snap.h"

namespace game {

class MenuManager : public engine::Behaviour {
public:
    static MenuManager* Instance() { return instance_.get(); }

    int CurrentLevel = 0;
    engine::Ref<engine::GameObject> VFXmenu;
    engine::Ref<engine::ui::ScrollSnap> levelView;
    std::vector<engine::Ref<engine::ui::Text>> MenuTexts;
    float LerpFloat = 0;
    engine::Ref<engine::GameObject> Gallery, Play, Options, Credits, currentMenu;

    void FadeToGallery();
    void LoadLevel();

    static void Describe(engine::TypeBuilder<MenuManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine FadeTexts(engine::Color from, engine::Color to, float duration);
    engine::Routine LoadLater(int buildIndex);
    engine::Color FirstTextColor() const;
    static engine::Ref<MenuManager> instance_;
};

}  // namespace game
