// The monster's home ground: while the monster is inside, its sight cone is on; 6 s after it leaves,
// the cone goes off and the monster heads for its destination again.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class CheckCane : public engine::Behaviour {
public:
    static constexpr float kConeSeconds = 6;

    engine::Ref<engine::GameObject> cane;         // the monster (its colliders may sit on its children)
    engine::Ref<engine::GameObject> LineOfSight;  // the monster's sight-cone object

    static void Describe(engine::TypeBuilder<CheckCane>& t);
    static void CheckAuthoring(const CheckCane& c, engine::SceneCheckReport& report) {
        report.Require(c.cane, "cane");
        report.Require(c.LineOfSight, "LineOfSight");
    }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsCane(const engine::Collider& other) const;
    engine::Routine ConeOff();
    engine::RoutineHandle timer_;
};

}  // namespace game
