// The menu's logo: the black drawing on the light level panels (2 and 5), the white one elsewhere,
// chosen each time it is shown and each time the level view changes panel while it is.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_snap.h"

namespace game {

class LogoOstra : public engine::Behaviour {
public:
    std::string LogoBianco;  // white sprite
    std::string LogoNero;    // black sprite
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::ScrollSnap> levelView;
    int CurrentPanel = 0;

    // Panels 2 and 5 are light: what is drawn over them is black.
    static bool IsLightPanel(int panel) { return panel == 2 || panel == 5; }

    static void Describe(engine::TypeBuilder<LogoOstra>& t) {
        ENGINE_FIELD(t, LogoBianco);
        ENGINE_FIELD(t, LogoNero);
        ENGINE_FIELD(t, levelView);
        ENGINE_FIELD(t, CurrentPanel);
    }

protected:
    void Awake() override { img = GetComponent<engine::ui::Image>(); }
    void OnEnable() override {
        if (engine::ui::ScrollSnap* view = levelView.get()) {
            CurrentPanel = view->currentPanel();
            engine::Ref<LogoOstra> self = this;
            token_ = view->panelChanged.Subscribe([self](int panel) {
                if (LogoOstra* logo = self.get()) logo->Show(panel);
            });
        }
        Show(CurrentPanel);
    }
    void OnDisable() override {
        if (engine::ui::ScrollSnap* view = levelView.get(); view && token_) view->panelChanged.Unsubscribe(token_);
        token_ = 0;
    }

private:
    void Show(int panel) {
        CurrentPanel = panel;
        if (engine::ui::Image* i = img.get()) i->sprite = IsLightPanel(CurrentPanel) ? LogoNero : LogoBianco;
    }
    int token_ = 0;
};

}  // namespace game
