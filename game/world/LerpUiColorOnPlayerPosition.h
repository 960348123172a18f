// LerpUiColorOnPlayerPosition: an interface graphic's colour blended from its own to EndColor as the player
// nears a goal, reaching EndColor within the threshold.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "engine/ui/graphic.h"
#include "game/world/PlayerGoalBlend.h"

namespace game {

class LerpUiColorOnPlayerPosition : public PlayerGoalBlend {
public:
    engine::Ref<engine::ui::Graphic> TargetUI;
    bool GetInitialColor = true;
    engine::Color InitialColor = engine::Color::White();  // at the starting distance
    engine::Color EndColor = engine::Color::White();      // at the goal
    float MinimumDistanceThreshold = 0.05f;
    engine::Color UpdateColor;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<LerpUiColorOnPlayerPosition>& t);
    static void CheckAuthoring(const LerpUiColorOnPlayerPosition& c, engine::SceneCheckReport& report);
};

}  // namespace game
