// The harmless wanderer.
#include "game/characters/NavMeshNPC.h"

#include "engine/core/log.h"
#include "game/characters/NavArea.h"
#include "game/characters/WalkerHelpers.h"
#include "game/items/InventoryManager.h"

namespace game {

// Wanders between the markers of one NavArea at a time. Entering an area volume sets CurrentArea
// and picks a first marker, and each marker touched afterwards leads to another from the same
// area. Touching the player only shows the inventory.
void NavMeshNPC::Describe(engine::TypeBuilder<NavMeshNPC>& t) {
    ENGINE_FIELD(t, agent);
    ENGINE_FIELD(t, CurrentArea);
}

void NavMeshNPC::CheckAuthoring(const NavMeshNPC& n, engine::SceneCheckReport& report) { walker::RequireAgent(n.agent, n, report); }

void NavMeshNPC::Awake() { agent = walker::AgentOf(agent, *this); }

void NavMeshNPC::HeadFor(engine::GameObject* marker) {
    // With no marker drawn, the old destination stays in force.
    if (!marker) return;
    destination = marker;
    walker::HeadFor(agent.get(), marker->transform().position());
}

void NavMeshNPC::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag("WaypointArea")) {
        CurrentArea = o.GetComponentInParent<NavArea>();
        // An area volume without a NavArea clears CurrentArea, so later marker touches do nothing
        // until another area is entered.
        if (NavArea* area = CurrentArea.get()) HeadFor(walker::PickAny(area->WayPoints));
        else engine::LogWarning(engine::Str("Area volume \"", o.path(), "\" belongs to no NavArea"));
    } else if (o.CompareTag("NavMeshWaypoint")) {
        // The marker just touched is passed in so that the draw can avoid it.
        if (NavArea* area = CurrentArea.get())
            HeadFor(walker::RedrawUntilOther(area->WayPoints, &o, engine::Str("NavMeshNPC \"", gameObject().path(), "\"")));
    } else if (o.CompareTag("Player")) {
        if (InventoryManager* inventory = InventoryManager::Instance()) inventory->ShowInventory();
    }
}

}  // namespace game
