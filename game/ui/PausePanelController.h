// The persistent pause panel: shown on pause, hidden on resume, in game mode inside levels and in menu
// mode at home. This first version switches the panel group and the mode flag; the panel's buttons,
// confirmation and colours come with the pause-panel work.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"

namespace game {

class PausePanelController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;  // the panel group

    void Show();
    void Hide();
    void SetInGameMode();
    void Reset();
    bool isGameMode() const { return _isGameMode; }
    bool isShown() const { return shown_; }

    static void Describe(engine::TypeBuilder<PausePanelController>& t) { ENGINE_FIELD(t, _canvasGroup); }

private:
    bool _isGameMode = false;
    bool shown_ = false;
};

}  // namespace game
