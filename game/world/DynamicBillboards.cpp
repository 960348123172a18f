// The pivot billboards.
//
// Design notes. Following: the drawing hangs under the pivot, which looks at the player every frame.
// Frozen: on entry the routines stop and the drawing moves to the pivot's parent, keeping its world
// pose. Returning: on exit the drawing goes back under the turning pivot and its local rotation swings
// from its pose at the exit to its authored one by the player's distance from the pivot's collider over
// EndDistance; the factor only grows, and the swing ends once it would reach 1, without a last write.
#include "game/world/DynamicBillboards.h"

#include "engine/core/log.h"
#include "game/world/TimedBlend.h"

namespace game {

void DynamicBillboardBase::Start() {
    Player = engine::FindWithTag("Player");
    if (engine::GameObject* d = BillboardTarget.get()) StartRotation = d->transform().localRotation();
    StartRoutine(Rotate(), "Rotate");
}

engine::Routine DynamicBillboardBase::Rotate() {
    while (true) {
        if (engine::GameObject* p = Player.get()) {
            engine::Transform& t = transform();
            t.LookAt(p->transform().position());
            t.SetEulerAngles(PivotAngles(t.eulerAngles()));
        }
        co_await engine::NextFrame();
    }
}

engine::Vec3 DynamicPositionBillboard::PivotAngles(const engine::Vec3& a) const {
    engine::GameObject* p = Player.get();
    return {a.x, a.y, p ? -p->transform().eulerAngles().z : 0.0f};
}

engine::Vec3 DynamicBillboardMontagnetta::PivotAngles(const engine::Vec3& a) const { return {0, a.y, 0}; }

void DynamicBillboardBase::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    StopAllRoutines();
    if (engine::GameObject* d = BillboardTarget.get()) d->transform().SetParent(transform().parent(), true);
}

void DynamicBillboardBase::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    engine::GameObject* p = Player.get();
    engine::GameObject* d = BillboardTarget.get();
    if (!p || !d) {
        LogMissingTarget(*this, type().name, !p ? "player" : "BillboardTarget");
        return;
    }
    EndDistance = glm::distance(transform().position(), p->transform().position()) + MaxDistance;
    StartRoutine(Rotate(), "Rotate");
    d->transform().SetParent(&transform(), true);
    TriggerRotation = d->transform().localRotation();
    StartRoutine(ResetRotation(), "ResetRotation");
}

engine::Routine DynamicBillboardBase::ResetRotation() {
    LerpFloat = 0;
    while (true) {
        engine::GameObject* p = Player.get();
        engine::GameObject* d = BillboardTarget.get();
        if (!p || !d) co_return;
        const engine::Vec3 at = p->transform().position();
        const engine::Collider* c = GetComponent<engine::Collider>();
        UpdateDistance = glm::distance(at, c ? c->ClosestPoint(at) : transform().position());
        LastFrameLerp = LerpFloat;
        float r = EndDistance > 0 ? UpdateDistance / EndDistance : 1.0f;
        r = std::max(r, LerpFloat);
        if (r >= 1) co_return;
        LerpFloat = r;
        if (LerpFloat != LastFrameLerp) d->transform().SetLocalRotation(Nlerp(TriggerRotation, StartRotation, LerpFloat));
        co_await engine::NextFrame();
    }
}

}  // namespace game
