// TriggerEnableTorque: entry and exit.
#include "game/world/TriggerEnableTorque.h"

namespace game {

// Looks up the ConstantForce on its own object once, then enables it on the player's entry and
// disables it on exit. When the reference is empty, both handlers report it through Missing
// instead.
void TriggerEnableTorque::Start() { force = GetComponent<ConstantForce>(); }

void TriggerEnableTorque::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, "Player")) return;
    if (ConstantForce* f = force.get()) f->SetEnabled(true);
    else Missing("ConstantForce on its object");
}

void TriggerEnableTorque::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, "Player")) return;
    if (ConstantForce* f = force.get()) f->SetEnabled(false);
    else Missing("ConstantForce on its object");
}

void TriggerEnableTorque::CheckAuthoring(const TriggerEnableTorque&, engine::SceneCheckReport& report) {
    // Looks for the component itself rather than at force, which is filled only in Start.
    if (!report.gameObject().GetComponent<ConstantForce>()) report.Problem("", "needs a ConstantForce on its object");
}

void TriggerEnableTorque::Describe(engine::TypeBuilder<TriggerEnableTorque>& t) { ENGINE_FIELD(t, force); }

}  // namespace game
