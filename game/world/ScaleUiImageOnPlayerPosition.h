// ScaleUiImageOnPlayerPosition: an interface element's uniform scale, blended linearly towards EndScale as
// the player nears a goal.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "game/world/PlayerGoalBlend.h"

namespace game {

class ScaleUiImageOnPlayerPosition : public PlayerGoalBlend {
public:
    engine::Ref<engine::GameObject> TargetUI;
    float InitialScale = 0;  // the element's local x scale when it started
    float EndScale = 0;
    float UpdateScale = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ScaleUiImageOnPlayerPosition>& t);
    static void CheckAuthoring(const ScaleUiImageOnPlayerPosition& c, engine::SceneCheckReport& report);
};

}  // namespace game
