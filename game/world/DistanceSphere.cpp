// DistanceSphere: start, entry, exit and the step of UpdateChanges.
//
// Design notes. The step compares the eased factor with the previous one exactly, so a player standing
// still costs one distance and writes nothing. An entry does not stop a routine already running (a
// player with two colliders runs two side by side until the exit stops both). An InitialDistance that
// comes out 0 or less (a player appearing deep inside a rule-B sphere) would turn every step into a
// division by nothing; it is logged and replaced by a hair's breadth, so the blend becomes a switch
// at the inner radius instead of writing NaN.
#include "game/world/DistanceSphere.h"

#include "engine/core/log.h"

namespace game {

namespace {
constexpr float kStepSeconds = 0.1f;
constexpr float kSmallestInitialDistance = 1e-4f;
}  // namespace

engine::Quat NlerpRotation(const engine::Quat& a, const engine::Quat& b, float t) {
    t = engine::math::Clamp01(t);
    const engine::Quat to = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(engine::Quat(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t, a.z + (to.z - a.z) * t));
}

void DistanceSphere::Start() {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) Radius = sphere->radius;
    else if (variant_.usesRadius) engine::LogError(engine::Str(type().name, " on \"", gameObject().path(), "\" has no SphereCollider"));
    if (variant_.scaleByObject) {
        const float k = transform().localScale().x;
        Radius *= k;
        LerpDistance *= k;
    }
    Difference = Radius - LerpDistance;
    if (variant_.rule == Rule::AtStart) InitialDistance = Radius - Difference;
    OnStart();
}

float DistanceSphere::DistanceToPlayer() const {
    engine::GameObject* p = Player.get();
    return p ? glm::distance(transform().position(), p->transform().position()) : 0.0f;
}

void DistanceSphere::Missing(std::string_view what) const {
    engine::LogError(engine::Str(type().name, " on \"", gameObject().path(), "\": no ", what));
}

engine::Transform* DistanceSphere::TargetTransform(const engine::Ref<engine::GameObject>& target) const {
    if (engine::GameObject* go = target.get()) return &go->transform();
    Missing("Target");
    return nullptr;
}

void DistanceSphere::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (!IsPlayer(go)) return;
    Player = &go;
    if (variant_.logEntry) engine::Log("ok");
    if (!Capture()) return;
    if (variant_.rule == Rule::A) {
        InitialDistance = Radius - Difference;
        LerpFloat = 1;
    } else if (variant_.rule == Rule::B) {
        InitialDistance = EntryInitialDistance(DistanceToPlayer());
    }
    if (!(InitialDistance > 0)) {
        engine::LogWarning(engine::Str(type().name, " on \"", gameObject().path(), "\": the player came in where the blend has no depth (",
                                       InitialDistance, "); it switches at the inner radius"));
        InitialDistance = kSmallestInitialDistance;
    }
    StartRoutine(UpdateChanges(), "UpdateChanges");
}

void DistanceSphere::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other.gameObject())) return;
    StopAllRoutines();
    OnExit();
}

void DistanceSphere::StepChanges() {
    const float d = DistanceToPlayer();
    LastFrameLerp = LerpFloat;
    UpdateDistance = d - Offset();
    LerpFloat = UpdateDistance / InitialDistance;
    if (LerpFloat > 1) {
        LerpFloat = 1;
    } else if (LerpFloat < 0) {
        LerpFloat = 0;
        if (variant_.storeZero) return;
    }
    LerpFloat = Ease(LerpFloat);
    if (LerpFloat != LastFrameLerp) Write(LerpFloat);
}

engine::Routine DistanceSphere::UpdateChanges() {
    for (;;) {
        if (!Player) {
            engine::LogError(engine::Str(type().name, " on \"", gameObject().path(), "\": the player is gone"));
            co_return;
        }
        StepChanges();
        if (variant_.perFrame) co_await engine::NextFrame();
        else co_await engine::WaitForSeconds(kStepSeconds);
    }
}

void DistanceSphere::CheckShell(engine::SceneCheckReport& report) const {
    const auto* sphere = report.gameObject().GetComponent<engine::SphereCollider>();
    if (!sphere) {
        report.Problem("", "needs a SphereCollider on its object (its radius is the sphere's)");
        return;
    }
    if (!sphere->isTrigger) report.Problem("", "its SphereCollider must be a trigger");
    const float k = variant_.scaleByObject ? report.gameObject().transform().localScale().x : 1.0f;
    if (!(LerpDistance * k > 0)) report.Problem("LerpDistance", "the blending shell is not positive");
}

void DistanceSphere::CheckAuthoring(const DistanceSphere& sphere, engine::SceneCheckReport& report) { sphere.CheckShell(report); }

void DistanceSphere::Describe(engine::TypeBuilder<DistanceSphere>& t) {
    ENGINE_FIELD(t, LerpDistance);
    ENGINE_FIELD(t, Radius);
    ENGINE_FIELD(t, Difference);
    ENGINE_FIELD(t, PlayerTag);
    ENGINE_FIELD(t, Player);
    ENGINE_FIELD(t, UpdateDistance);
    ENGINE_FIELD(t, InitialDistance);
    ENGINE_FIELD(t, LerpFloat);
    ENGINE_FIELD(t, LastFrameLerp);
}

}  // namespace game
