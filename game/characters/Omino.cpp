// The little-man walker.
//
// Design notes
// - A walker enabled while its scene is still loading has an agent that is not yet on the navigation
//   mesh (the mesh is built once the scene's objects are enabled); its first destination is sent as
//   soon as the agent has been placed.
#include "game/characters/Omino.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "game/characters/NavArea.h"
#include "game/characters/WalkerHelpers.h"
#include "game/items/InventoryManager.h"

namespace game {

// Walks a character from marker to marker with a navigation agent. Enabling it picks the mode:
// with markers of its own it sends a first destination, at once or when the agent has been placed;
// without, it waits for a trigger hit on an area volume. Reaching the current destination calls
// SetDestination, which chooses the next marker and sends the agent on. Apart from this, switching
// the child colliders sets the visible flag that lets Update measure the player's distance.
void Omino::Describe(engine::TypeBuilder<Omino>& t) {
    ENGINE_FIELD(t, agent);
    ENGINE_FIELD(t, WayPoints);
    ENGINE_FIELD(t, VisitWaypointsInOrder);
    ENGINE_FIELD(t, CurrentArea);
    ENGINE_FIELD(t, _excludeColliders);
    ENGINE_METHOD(t, SetDestination);
    ENGINE_METHOD(t, SetChildColliders);
    ENGINE_METHOD(t, SetEnabledChildColliders);
}

void Omino::CheckAuthoring(const Omino& o, engine::SceneCheckReport& report) {
    walker::RequireAgent(o.agent, o, report);
    if (o.WayPoints.size() == 1) report.Problem("WayPoints", "one marker leaves the walker nowhere else to go: give it two or more, or none to wander an area");
}

void Omino::Awake() {
    agent = walker::AgentOf(agent, *this);
    waypointLayer_ = engine::LayerMask::NameToLayer("Waypoint");
    playerLayer_ = engine::LayerMask::NameToLayer("Player");
    if (InventoryManager* inventory = InventoryManager::Instance()) _player = inventory->Player;
}

void Omino::OnEnable() {
    if (WayPoints.empty()) {
        UseArea = true;
        return;
    }
    UseArea = false;
    if (VisitWaypointsInOrder) {
        // i is the next visit, not the current one: with three markers, enabling heads for 0 and
        // leaves i at 1; reaching 0 then leads to 1, 2 and 0 again.
        i %= int(WayPoints.size());
        destination = WayPoints[size_t(i)];
        i += 1;
    } else {
        destination = walker::PickAny(WayPoints);
    }
    engine::NavMeshAgent* a = agent.get();
    if (a && a->enabled() && !a->isOnNavMesh()) StartRoutine(HeadForOncePlaced());
    else HeadForDestination();
}

engine::Routine Omino::HeadForOncePlaced() {
    // The wait also ends when the agent is gone or switched off, in which case nothing is sent.
    // The destination is read only afterwards, so a marker chosen in the meantime is the one used.
    co_await engine::WaitUntil([this] {
        engine::NavMeshAgent* a = agent.get();
        return !a || !a->enabled() || a->isOnNavMesh();
    });
    HeadForDestination();
}

void Omino::OnDisable() { i = 0; }

void Omino::HeadForDestination() {
    if (engine::GameObject* d = destination.get()) walker::HeadFor(agent.get(), d->transform().position());
}

void Omino::Update() {
    // While hidden, the distance keeps its last value, which is 0 until the walker is first shown.
    if (!isVisible_) return;
    // Awake gets no player if there is no inventory manager at that moment, so the search is
    // repeated here.
    if (!_player)
        if (InventoryManager* inventory = InventoryManager::Instance()) _player = inventory->Player;
    if (engine::GameObject* p = _player.get()) playerDistance_ = glm::distance(p->transform().position(), transform().position());
}

void Omino::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.layer() != waypointLayer_) return;
    if (o.CompareTag("WaypointArea") && UseArea) {
        // CurrentArea is replaced before it is tested: a volume without a NavArea leaves it null,
        // and SetDestination then finds no next marker until another area is entered.
        CurrentArea = o.GetComponentInParent<NavArea>();
        NavArea* area = CurrentArea.get();
        if (!area) {
            engine::LogWarning(engine::Str("Area volume \"", o.path(), "\" belongs to no NavArea"));
            return;
        }
        destination = walker::PickAny(area->WayPoints);
        HeadForDestination();
    } else if (&o == destination.get()) {
        // Only the marker being walked to counts; others crossed on the way are ignored.
        SetDestination(&o);
    }
}

void Omino::SetDestination(engine::GameObject* current) {
    engine::NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    engine::GameObject* next = nullptr;
    if (UseArea) {
        if (NavArea* area = CurrentArea.get()) next = walker::PickOther(area->WayPoints, current);
    } else if (VisitWaypointsInOrder) {
        if (!WayPoints.empty()) {
            // Wrapped before indexing, because OnEnable leaves i at 1 for a list of one marker.
            i %= int(WayPoints.size());
            next = WayPoints[size_t(i)].get();
            i = (i + 1) % int(WayPoints.size());
        }
    } else {
        next = walker::PickOther(WayPoints, current);
    }
    if (!next) return;
    destination = next;
    HeadForDestination();
}

void Omino::SetChildColliders(engine::Collider* c) {
    std::vector<engine::Collider*> all;
    gameObject().GetComponentsInChildren(all, true);
    const engine::Collider* own = GetComponent<engine::Collider>();
    _childColliders.clear();
    for (engine::Collider* col : all) {
        if (col == c || col == own) continue;
        if (std::any_of(_excludeColliders.begin(), _excludeColliders.end(), [&](const auto& e) { return e.get() == col; })) continue;
        _childColliders.push_back(col);
    }
    SetEnabledChildColliders(false);
}

void Omino::SetEnabledChildColliders(bool enabled) {
    for (auto& ref : _childColliders)
        if (engine::Collider* col = ref.get()) col->SetEnabled(enabled);
    // Set even when the list is empty, since Update depends on this flag alone.
    isVisible_ = enabled;
}

}  // namespace game
