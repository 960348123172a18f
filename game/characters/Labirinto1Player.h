// The danger indicator on the player: when an enemy crosses the player's trigger sphere an interface
// element appears at scale 0 and grows to full size as the enemy closes in; it vanishes when the enemy
// leaves.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class Labirinto1Player : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TargetUI;  // the interface element scaled
    float InitialDistance = 0;  // the enemy's distance when it came in
    float CurrentDistance = 0;  // capped at InitialDistance
    float UpdateLerp = 0;       // CurrentDistance / InitialDistance
    float UpdateScale = 0;      // 1 at the player, 0 at the sphere's edge

    static void Describe(engine::TypeBuilder<Labirinto1Player>& t) { ENGINE_FIELD(t, TargetUI); }
    static void CheckAuthoring(const Labirinto1Player& l, engine::SceneCheckReport& report) { report.Require(l.TargetUI, "TargetUI"); }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetScale(float s);
    engine::Routine Track(engine::Ref<engine::GameObject> enemy);
    engine::RoutineHandle tracking_;
};

}  // namespace game
