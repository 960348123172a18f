// A train wagon: after WaitSeconds it follows the wagon ahead (or the locomotive), re-aiming its agent
// every 0.2 s.
#pragma once

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class VagoneNavMeshNPC : public engine::Behaviour {
public:
    static constexpr float kFollowStep = 0.2f;

    engine::Ref<engine::NavMeshAgent> agent;       // its own when not set
    engine::Ref<engine::GameObject> CapoTreno;     // what it follows
    float WaitSeconds = 1;

    static void Describe(engine::TypeBuilder<VagoneNavMeshNPC>& t);
    static void CheckAuthoring(const VagoneNavMeshNPC& v, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Follow();
};

}  // namespace game
