// The main menu's quit confirmation: which of its buttons takes the selection when the controller
// changes while it is open, and the way back to the menu's tabs.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "game/input/ControllerVersion.h"

namespace game {

class QuitController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Selectable> _quitButton;
    engine::Ref<engine::ui::Selectable> _yesButton;
    engine::Ref<engine::ui::Selectable> _noButton;
    engine::Ref<engine::ui::Selectable> _firstTab;      // the main menu's first tab button (the Game tab)
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;  // its own group, taken when created

    // Open while its group is fully shown.
    bool IsOpen() const;
    // The yes button: quitting is not offered on this platform, so nothing happens.
    void OnQuit() {}
    // The no button: back to the menu's first tab.
    void OnCancel();
    void OnControllerChanged(ControllerVersion version);

    static void Describe(engine::TypeBuilder<QuitController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int subscription_ = -1;
};

}  // namespace game
