// The throw on enabling.
//
// A body enabled in the same pass may not have joined the physics world yet; the throw then waits for
// the next physics step.
#include "game/world/ForceOnStart.h"

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace game {

namespace {
float Draw(const engine::Vec2& range) { return engine::Random::Range(range.x, range.y); }
}  // namespace

void ForceOnStart::Describe(engine::TypeBuilder<ForceOnStart>& t) {
    ENGINE_FIELD(t, RangeX);
    ENGINE_FIELD(t, RangeY);
    ENGINE_FIELD(t, RangeZ);
    ENGINE_FIELD(t, TorqueX);
    ENGINE_FIELD(t, TorqueY);
    ENGINE_FIELD(t, TorqueZ);
}

void ForceOnStart::CheckAuthoring(const ForceOnStart& f, engine::SceneCheckReport& report) {
    if (!f.GetComponent<engine::Rigidbody>()) report.Problem("", "no rigid body on its object");
}

void ForceOnStart::OnEnable() {
    impulseVector = engine::Vec3(Draw(RangeX), Draw(RangeY), Draw(RangeZ));
    rotationVector = engine::Vec3(Draw(TorqueX), Draw(TorqueY), Draw(TorqueZ));
    auto* body = GetComponent<engine::Rigidbody>();
    if (body && !body->inWorld()) StartRoutine(ThrowOnceInWorld());
    else Throw();
}

engine::Routine ForceOnStart::ThrowOnceInWorld() {
    co_await engine::WaitForFixedUpdate();
    Throw();
}

void ForceOnStart::Throw() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->AddRelativeForce(impulseVector, engine::ForceMode::Impulse);
    body->AddRelativeTorque(rotationVector, engine::ForceMode::Impulse);
}

}  // namespace game
