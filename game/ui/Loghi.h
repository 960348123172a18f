// The opening logo sequence: fade in over 2 s, hold 2 s, fade out over 2 s, then go home.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"

namespace game {

class Loghi : public engine::Behaviour {
public:
    engine::Ref<engine::ui::CanvasGroup> group;  // the logo's canvas group (its own object's when empty)
    static void Describe(engine::TypeBuilder<Loghi>& t) { ENGINE_FIELD(t, group); }

protected:
    void Start() override;
};

}  // namespace game
