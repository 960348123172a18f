// The little-man walker: visits its own markers in list order or at random, or, with none, waits to
// enter a navigation area and wanders its markers. The train and village pieces switch its colliders
// and read how far the player is while it shows.
#pragma once

#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "game/world/IPlayerDistance.h"

namespace game {

class NavArea;

class Omino : public engine::Behaviour, public IPlayerDistance {
public:
    engine::Ref<engine::NavMeshAgent> agent;  // its own when not set
    std::vector<engine::Ref<engine::GameObject>> WayPoints;  // empty: wait for an area
    bool VisitWaypointsInOrder = false;
    bool UseArea = false;
    engine::Ref<NavArea> CurrentArea;
    engine::Ref<engine::GameObject> destination;
    int i = 0;  // next index of an in-order visit
    std::vector<engine::Ref<engine::Collider>> _excludeColliders;  // never switched
    std::vector<engine::Ref<engine::Collider>> _childColliders;    // the switchable ones
    engine::Ref<engine::GameObject> _player;

    // The distance to the player, kept up to date while the walker is visible.
    float PlayerDistance() const override { return playerDistance_; }
    // The switchable colliders are on.
    bool IsVisible() const { return isVisible_; }

    // Heads for the next marker after current (in order, or drawn among the others, or among the
    // area's others). Ignored while the agent is off.
    void SetDestination(engine::GameObject* current);
    // Every collider of the walker and its children except c, the walker's own and the excluded ones
    // becomes switchable; they are switched off.
    void SetChildColliders(engine::Collider* c);
    void SetEnabledChildColliders(bool enabled);

    static void Describe(engine::TypeBuilder<Omino>& t);
    // An agent; markers, when given, at least two.
    static void CheckAuthoring(const Omino& o, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void HeadForDestination();
    engine::Routine HeadForOncePlaced();
    int waypointLayer_ = -1;
    int playerLayer_ = -1;
    float playerDistance_ = 0;
    bool isVisible_ = false;
};

}  // namespace game
