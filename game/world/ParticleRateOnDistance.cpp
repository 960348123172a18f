// ParticleRateOnDistance: the rates and the polling routine.
#include "game/world/ParticleRateOnDistance.h"

#include "engine/core/log.h"
#include "game/world/EmissionRate.h"
#include "game/world/Util.h"

namespace game {

// Sets a particle system's emission to one of three rates by its distance to the player. Awake
// works out the rates once, from the rate the system has before the routine writes to it. OnEnable
// then starts CheckDistance, which loops until a reference is missing or the routine is stopped.
void ParticleRateOnDistance::Awake() {
    Player = engine::FindWithTag("Player");
    ps = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* p = ps.get()) InitialEmissionRate = EmissionRate(*p);
    // An initial rate of 25 with divider 2 is 12.5 and becomes 12.
    HalfEmissionRate = float(Util::Round(InitialEmissionRate / MidDivider));
    QuarterEmissionRate = float(Util::Round(InitialEmissionRate / FarDivider));
}

void ParticleRateOnDistance::OnEnable() {
    // Leaves a single polling loop however often the object is disabled and enabled again.
    StopAllRoutines();
    StartRoutine(CheckDistance());
}

engine::Routine ParticleRateOnDistance::CheckDistance() {
    if (!Player) {
        co_await engine::NextFrame();  // the player may be activated after this object
        Player = engine::FindWithTag("Player");
    }
    for (;;) {
        // Looked up afresh on each pass, since either object may have gone during the wait.
        engine::GameObject* p = Player.get();
        engine::ParticleSystem* system = ps.get();
        if (!p || !system) {
            engine::LogError(engine::Str("ParticleRateOnDistance on \"", gameObject().path(), "\": ", p ? "no particle system" : "no player"));
            // Ends the polling for good; only another OnEnable starts it again.
            co_return;
        }
        CurrentDistance = glm::distance(transform().position(), p->transform().position());
        float rate = QuarterEmissionRate;
        // Both limits are inclusive and tested from the nearest out: with 20 and 50, a distance of
        // 20 gives the full rate, 50 the half rate and 51 the quarter rate.
        if (CurrentDistance <= CloseDistance) rate = InitialEmissionRate;
        else if (CurrentDistance <= MidDistance) rate = HalfEmissionRate;
        SetEmissionRate(*system, rate);
        co_await engine::WaitForSeconds(LoopSeconds);
    }
}

void ParticleRateOnDistance::CheckAuthoring(const ParticleRateOnDistance& c, engine::SceneCheckReport& report) {
    if (!report.gameObject().GetComponent<engine::ParticleSystem>()) report.Problem("", "needs a ParticleSystem on its object");
    // Written as a negated comparison so that NaN is reported too.
    if (!(c.LoopSeconds > 0)) report.Problem("LoopSeconds", "must be positive");
}

void ParticleRateOnDistance::Describe(engine::TypeBuilder<ParticleRateOnDistance>& t) {
    ENGINE_FIELD(t, Player);
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, InitialEmissionRate);
    ENGINE_FIELD(t, HalfEmissionRate);
    ENGINE_FIELD(t, QuarterEmissionRate);
    ENGINE_FIELD(t, LoopSeconds);
    ENGINE_FIELD(t, MidDivider);
    ENGINE_FIELD(t, FarDivider);
    ENGINE_FIELD(t, CloseDistance);
    ENGINE_FIELD(t, MidDistance);
    ENGINE_FIELD(t, CurrentDistance);
}

}  // namespace game
