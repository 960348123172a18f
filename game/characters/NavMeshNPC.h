// A harmless wanderer: inside a navigation area it walks from marker to marker; meeting the player it
// shows the carried items.
#pragma once

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class NavArea;

class NavMeshNPC : public engine::Behaviour {
public:
    engine::Ref<engine::NavMeshAgent> agent;  // its own when not set
    engine::Ref<NavArea> CurrentArea;
    engine::Ref<engine::GameObject> destination;

    static void Describe(engine::TypeBuilder<NavMeshNPC>& t);
    static void CheckAuthoring(const NavMeshNPC& n, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void HeadFor(engine::GameObject* marker);
};

}  // namespace game
