// CheckMultipleTriggers: the set taken at start and the touch.
#include "game/world/CheckMultipleTriggers.h"

#include "engine/core/log.h"

namespace game {

// Works off a set of sibling triggers one touch at a time. Start lists the parent's children, but
// OnTriggerEnter does not read that list: it counts the active children anew, activates the target
// when only one is left, and then switches its own object off.
void CheckMultipleTriggers::Start() {
    MultipleTriggers.clear();
    if (engine::Transform* parent = transform().parent())
        for (engine::Transform* child : parent->children()) MultipleTriggers.push_back(&child->gameObject());
}

void CheckMultipleTriggers::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, "Player")) return;
    engine::Transform* parent = transform().parent();
    if (!parent) {
        Missing("parent");
        return;
    }
    int active = 0;
    for (engine::Transform* child : parent->children())
        if (child->gameObject().activeSelf()) ++active;
    // The 1 is this object itself, still active at this point; with two triggers the first touch
    // counts 2 and the second 1.
    if (active == 1) {
        engine::Log("All triggers have been checked");
        if (engine::GameObject* target = ActivateAfterTriggers.get()) target->SetActive(true);
        else Missing("ActivateAfterTriggers");
    }
    gameObject().SetActive(false);
}

void CheckMultipleTriggers::CheckAuthoring(const CheckMultipleTriggers& c, engine::SceneCheckReport& report) {
    report.Require(c.ActivateAfterTriggers, "ActivateAfterTriggers");
    if (!report.gameObject().transform().parent()) report.Problem("", "needs a parent holding the set of triggers");
}

void CheckMultipleTriggers::Describe(engine::TypeBuilder<CheckMultipleTriggers>& t) {
    ENGINE_FIELD(t, ActivateAfterTriggers);
    ENGINE_FIELD(t, MultipleTriggers);
}

}  // namespace game
