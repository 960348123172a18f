// Trigger volumes over components, call lists, parents and tags.
#include "game/world/ComponentTriggers.h"

#include "engine/core/log.h"
#include "engine/scene/layers.h"

namespace game {

// Holds trigger reactions of one shape: OnTriggerEnter or OnTriggerExit receives a collider,
// HasTag filters it, and the reaction then acts on objects chosen beforehand. Needed single
// references are tested when the event arrives, and an empty one is reported through Missing
// instead of being followed. In TriggerEnableDisable the enabling comes first, so a behaviour in
// both lists ends up disabled.
void TriggerEnableDisable::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEnabledAll(toappear, true);
    SetEnabledAll(tohide, false);
}

void TriggerEnableDisable::Describe(engine::TypeBuilder<TriggerEnableDisable>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
}

void TriggerEnableDisableInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEnabledAll(EnteringCollider, true);
    SetEnabledAll(LeavingCollider, false);
}

// Undoes the entry by exchanging the lists. No count of occupants is kept, so with two matching
// colliders inside, the first to leave already swaps them.
void TriggerEnableDisableInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    SetEnabledAll(LeavingCollider, true);
    SetEnabledAll(EnteringCollider, false);
}

void TriggerEnableDisableInOut::Describe(engine::TypeBuilder<TriggerEnableDisableInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, EnteringCollider);
    ENGINE_FIELD(t, LeavingCollider);
}

// Replaces whatever force held before. The component's enabled state is not touched here, so until
// the first entry or exit it stays as it was set elsewhere.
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
    // Looks on the object and not at force, which Start fills in later.
    if (!report.gameObject().GetComponent<ConstantForce>()) report.Problem("", "needs a ConstantForce on its object");
}

void TriggerEnableTorque::Describe(engine::TypeBuilder<TriggerEnableTorque>& t) { ENGINE_FIELD(t, force); }

void TriggerCallFunction::OnTriggerEnter(engine::Collider& other) {
    if (HasTag(other, _desiredTag)) InvokeAll(_onTriggerEnterFunctions);
}

// The tag is tested again on exit, so a collider retagged while inside runs the exit lists only if
// its new tag matches.
void TriggerCallFunction::OnTriggerExit(engine::Collider& other) {
    if (HasTag(other, _desiredTag)) InvokeAll(_onTriggerExitFunctions);
}

void TriggerCallFunction::CheckAuthoring(const TriggerCallFunction& c, engine::SceneCheckReport& report) {
    trigger_checks::EventLists(c._onTriggerEnterFunctions, "_onTriggerEnterFunctions", report);
    trigger_checks::EventLists(c._onTriggerExitFunctions, "_onTriggerExitFunctions", report);
}

void TriggerCallFunction::Describe(engine::TypeBuilder<TriggerCallFunction>& t) {
    ENGINE_FIELD(t, _desiredTag);
    ENGINE_FIELD(t, _onTriggerEnterFunctions);
    ENGINE_FIELD(t, _onTriggerExitFunctions);
}

void TriggerSetParent::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    // An empty NewParent is a valid choice and is passed on as null, so only Object is reported
    // here and required by CheckAuthoring.
    if (engine::GameObject* o = Object.get()) Reparent(*o, NewParent.get(), IgnoreLocalPosition);
    else Missing("Object");
}

void TriggerSetParent::CheckAuthoring(const TriggerSetParent& c, engine::SceneCheckReport& report) { report.Require(c.Object, "Object"); }

void TriggerSetParent::Describe(engine::TypeBuilder<TriggerSetParent>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, Object);
    ENGINE_FIELD(t, NewParent);
    ENGINE_FIELD(t, IgnoreLocalPosition);
}

void ChangeTagOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, TargetTag)) return;
    // Tested at each matching entry and before SetTag, so an unknown NewTag leaves both objects'
    // tags as they were.
    if (!engine::project::IsKnownTag(NewTag)) {
        engine::LogWarning(engine::Str("ChangeTagOnTrigger on \"", gameObject().path(), "\": \"", NewTag, "\" is not a tag of the project"));
        return;
    }
    (ChangeOwnTagInstead ? gameObject() : other.gameObject()).SetTag(NewTag);
}

void ChangeTagOnTrigger::Describe(engine::TypeBuilder<ChangeTagOnTrigger>& t) {
    ENGINE_FIELD(t, TargetTag);
    ENGINE_FIELD(t, NewTag);
    ENGINE_FIELD(t, ChangeOwnTagInstead);
}

void CheckMultipleTriggers::Start() {
    // Clearing first keeps a second run from listing the children twice; without a parent the list
    // stays empty.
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
    // Counts the parent's children afresh instead of using MultipleTriggers. An active child
    // counts whether or not it is a trigger, so a sibling that stays active keeps the count above
    // 1.
    int active = 0;
    for (engine::Transform* child : parent->children())
        if (child->gameObject().activeSelf()) ++active;
    if (active == 1) {
        engine::Log("All triggers have been checked");
        if (engine::GameObject* target = ActivateAfterTriggers.get()) target->SetActive(true);
        else Missing("ActivateAfterTriggers");
    }
    // Must follow the count, which includes this object while it is active: with three triggers
    // the touches count 3, 2 and 1, and the third activates the target.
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
