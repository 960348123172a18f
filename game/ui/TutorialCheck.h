// Removes a level's tutorial for a player who has already been past the first level, and enlarges it
// for everyone else.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

struct SaveData;

class TutorialCheck : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> _content;   // the tutorial's content root
    SaveData* saveData = nullptr;                      // read when it starts

    static constexpr float kContentScale = 1.3f;
    static constexpr float kMovementRaise = 100;

    static void Describe(engine::TypeBuilder<TutorialCheck>& t) { ENGINE_FIELD(t, _content); }

protected:
    void Start() override;
};

}  // namespace game
