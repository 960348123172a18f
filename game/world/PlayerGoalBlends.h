// Blends by how far the player still is from a goal (EndPlayerTarget), measured every frame without a
// trigger: the ratio of the current distance to the distance when the component started (capped at 1).
//   LerpUiColorOnPlayerPosition     an interface graphic's colour, EndColor once within the threshold
//   MovementLerpOverPlayerPosition  its own world position, eased, towards TargetPosition
//   ScaleUiImageOnPlayerPosition    an interface element's uniform scale, towards EndScale
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "engine/ui/graphic.h"

namespace game {

// The shared part: the goal, the player and the distance ratio.
class PlayerGoalBlend : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> EndPlayerTarget;
    engine::Ref<engine::GameObject> player;  // the object tagged "Player", found when it starts
    float InitialDistance = 0;
    float CurrentDistance = 0;
    float UpdateLerp = 0;

    static void Describe(engine::TypeBuilder<PlayerGoalBlend>& t);
    static void CheckAuthoring(const PlayerGoalBlend& c, engine::SceneCheckReport& report);

protected:
    PlayerGoalBlend() = default;
    void Start() override;
    // CurrentDistance capped at InitialDistance, over InitialDistance; false when the goal or the player
    // is missing. A player who started at the goal counts as arrived (0).
    bool MeasureRatio(float& ratio);
};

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

class MovementLerpOverPlayerPosition : public PlayerGoalBlend {
public:
    engine::Vec3 StartPosition{0, 0, 0};   // its own world position when it started
    engine::Vec3 TargetPosition{0, 0, 0};  // where it stands once the player is at the goal
    float UpdateX = 0, UpdateY = 0, UpdateZ = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<MovementLerpOverPlayerPosition>& t);
};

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
