// The panel shown when no user is signed in; it has no behaviour in this configuration.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace game {

class NoUserPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _titleScreen;
    bool _isShowing = false;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    int _player = 0;

    static void Describe(engine::TypeBuilder<NoUserPanel>& t) {
        ENGINE_FIELD(t, _titleScreen);
        ENGINE_FIELD(t, _isShowing);
        ENGINE_FIELD(t, _canvasGroup);
        ENGINE_FIELD(t, _player);
    }
};

}  // namespace game
