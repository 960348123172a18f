// The members that act on enabling, after a wait, at start or by distance.
#include "game/world/ActivationMembers.h"

#include <random>


namespace game {

namespace {
// The start offsets of the distance checks: a fixed seed, so a level plays the same way every time.
float Uniform01() {
    // The generator is static and seeded once, so later calls continue one sequence, and the
    // number a component draws depends on how many draws came before it.
    static std::mt19937 rng(20240611u);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
}

}  // namespace

void AppearDisappear::OnEnable() { AppearAndHide(toappear, tohide, DestroyHideObjects); }

void AppearDisappear::Describe(engine::TypeBuilder<AppearDisappear>& t) {
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, DestroyHideObjects);
}

void AppearDisappearLoop::Start() {
    LoopAll(ContainersToAppear, true);
    LoopAll(ContainersToHide, false);
}

void AppearDisappearLoop::Describe(engine::TypeBuilder<AppearDisappearLoop>& t) {
    ENGINE_FIELD(t, ContainersToAppear);
    ENGINE_FIELD(t, ContainersToHide);
}

void WaitAppearDisappear::OnEnable() {
    // Drops a wait still pending from an earlier enabling. With Seconds at 3, enabling at 0 s and
    // again at 2 s gives one action at 5 s, not a first one at 3 s.
    StopAllRoutines();
    StartRoutine(WaitThen(), "WaitThen");
}

engine::Routine WaitAppearDisappear::WaitThen() {
    co_await engine::WaitForSeconds(Seconds);
    AppearAndHide(toappear, tohide, DestroyHideObjects);
}

void WaitAppearDisappear::Describe(engine::TypeBuilder<WaitAppearDisappear>& t) {
    ENGINE_FIELD(t, Seconds);
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, DestroyHideObjects);
}

void WaitEnableDisable::OnEnable() { StartRoutine(WaitThen(), "WaitThen"); }

engine::Routine WaitEnableDisable::WaitThen() {
    co_await engine::WaitForSeconds(Seconds);
    // The lists are read after the wait, not at enabling. A component in both lists ends switched
    // off, because tohide is applied last.
    SetEnabledAll(toappear, true);
    SetEnabledAll(tohide, false);
    PlayAll(animate);
}

void WaitEnableDisable::Describe(engine::TypeBuilder<WaitEnableDisable>& t) {
    ENGINE_FIELD(t, Seconds);
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, animate);
}

// The lists are applied in this order and a later one wins. A behaviour in both toappear and
// tohide ends off, a collider in both collider lists ends on, and a renderer in both renderer
// lists ends off.
void EnableDisable::OnEnable() {
    SetEnabledAll(toappear, true);
    SetEnabledAll(tohide, false);
    SetEnabledAll(hideCollider, false);
    SetEnabledAll(enableCollider, true);
    PlayAll(animate);
    SetEnabledAll(enableAnimator, true);
    SetEnabledAll(disableAnimator, false);
    SetEnabledAll(enableRenderer, true);
    SetEnabledAll(disableRenderer, false);
}

void EnableDisable::Describe(engine::TypeBuilder<EnableDisable>& t) {
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, hideCollider);
    ENGINE_FIELD(t, enableCollider);
    ENGINE_FIELD(t, animate);
    ENGINE_FIELD(t, enableAnimator);
    ENGINE_FIELD(t, disableAnimator);
    ENGINE_FIELD(t, enableRenderer);
    ENGINE_FIELD(t, disableRenderer);
}

void CallFunctionOnEnable::CheckAuthoring(const CallFunctionOnEnable& c, engine::SceneCheckReport& report) {
    trigger_checks::EventLists(c._onEnableFunctions, "_onEnableFunctions", report);
    trigger_checks::EventLists(c._onDisableFunctions, "_onDisableFunctions", report);
}

void CallFunctionOnEnable::Describe(engine::TypeBuilder<CallFunctionOnEnable>& t) {
    ENGINE_FIELD(t, _onEnableFunctions);
    ENGINE_FIELD(t, _onDisableFunctions);
}

void SetNewParent::Start() {
    // Only Object is mandatory here. NewParent is handed on as a pointer that may be null, and
    // CheckAuthoring does not ask for it.
    if (engine::GameObject* o = Object.get()) Reparent(*o, NewParent.get(), IgnoreLocalPosition);
    else Missing("Object");
}

void SetNewParent::CheckAuthoring(const SetNewParent& c, engine::SceneCheckReport& report) { report.Require(c.Object, "Object"); }

void SetNewParent::Describe(engine::TypeBuilder<SetNewParent>& t) {
    ENGINE_FIELD(t, Object);
    ENGINE_FIELD(t, NewParent);
    ENGINE_FIELD(t, IgnoreLocalPosition);
}

void EnableDisableOnDistance::Start() {
    // A player set in the scene takes precedence. The tag lookup happens once, here; the later
    // checks do not repeat it.
    if (!player) player = engine::FindWithTag("Player");
    const float delay = Uniform01();
    // Two separate draws spread the components' checks over time: the first sets the initial
    // delay, the second lengthens the period. With seconds at 5 and a draw of 0.4 the period is
    // 5.4 s, and it stays so even if seconds changes later.
    StartRoutine(Repeat(delay, seconds + Uniform01()), "CheckDistance");
}

engine::Routine EnableDisableOnDistance::Repeat(float delay, float period) {
    co_await engine::WaitForSeconds(delay);
    for (;;) {
        CheckDistance();
        co_await engine::WaitForSeconds(period);
    }
}

void EnableDisableOnDistance::CheckDistance() {
    engine::GameObject* p = player.get();
    if (!p) {
        // Without a player the scripts keep the state they last had, and the next period tries
        // again.
        Missing("player");
        return;
    }
    // The distance is measured from this object, not from each script's own. The comparison is
    // strict: with a threshold of 35, 34.9 switches the scripts on and exactly 35 switches them
    // off.
    SetEnabledAll(scripts, glm::distance(transform().position(), p->transform().position()) < distanceThreshold);
}

void EnableDisableOnDistance::Describe(engine::TypeBuilder<EnableDisableOnDistance>& t) {
    ENGINE_FIELD(t, player);
    ENGINE_FIELD(t, scripts);
    ENGINE_FIELD(t, seconds);
    ENGINE_FIELD(t, distanceThreshold);
}

}  // namespace game
