// A plain swipe strip over a scroll bar: released, the bar eases to the nearest child's position, and
// that child grows to full size while the others shrink to 80 %.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class SwipeMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> scrollbar;  // carries a Scrollbar
    float scroll_pos = 0;
    std::vector<float> pos;

    static void Describe(engine::TypeBuilder<SwipeMenu>& t) {
        ENGINE_FIELD(t, scrollbar);
        ENGINE_FIELD(t, scroll_pos);
    }

protected:
    void Update() override;
};

}  // namespace game
