// Footprints: the walking time, the turn on the spot and the stamping loop.
//
// Design notes. The walking time grows only while there is movement input and the body is faster than
// MinSpeed; it resets otherwise. LastStillAngle is the yaw where the body last stopped walking, pushed
// slower than MinSpeed, or stamped a turning footprint; the turn on the spot is the shortest angle
// between it and the current yaw (so 350° to 10° is a turn of 20°). The loop
// reads both: walking, it waits delayBeforeSteps, stamps if the body still moves fast enough and waits
// delayBetweenSteps; standing, it stamps once the turn reaches the threshold and takes the yaw as the new
// still angle.
#include "game/player/Footprints.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input_player.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/game_object.h"
#include "game/flow/G.h"
#include "game/player/PlayerInput.h"

namespace game {

void Footprints::Describe(engine::TypeBuilder<Footprints>& t) {
    ENGINE_FIELD(t, FootprintsParticles);
    ENGINE_FIELD(t, delayBeforeSteps);
    ENGINE_FIELD(t, delayBetweenSteps);
    ENGINE_FIELD(t, isPlayerWalking);
    ENGINE_FIELD(t, WhichFoot);
    ENGINE_FIELD(t, LastStillAngle);
    ENGINE_FIELD(t, AngleDifference);
    ENGINE_FIELD(t, MinSpeed);
}

void GhostFootprints::Describe(engine::TypeBuilder<GhostFootprints>& t) {
    ENGINE_FIELD(t, PlayerSpeed);
    ENGINE_FIELD(t, lastPosition);
}

float Footprints::Speed() const {
    auto* cc = GetComponent<engine::CharacterController>();
    return cc ? glm::length(cc->velocity()) : 0.0f;
}

float Footprints::Yaw() const { return transform().eulerAngles().y; }

float GhostFootprints::Yaw() const { return transform().localEulerAngles().y; }

void GhostFootprints::FixedUpdate() {
    const engine::Vec3 p = transform().position();
    PlayerSpeed = glm::length(p - lastPosition) * 3;
    lastPosition = p;
}

void Footprints::Start() {
    player = G::PlayerGame();
    LastStillAngle = Yaw();
    if (enabled()) StartRoutine(FootprintLoop());
}

void Footprints::Update() {
    const bool moving = player && (player->GetAxis(player_input::kMoveHorizontal) != 0 ||
                                   player->GetAxis(player_input::kMoveVertical) != 0);
    if (moving && Speed() > MinSpeed) {
        isPlayerWalking += engine::Time::DeltaTime();
    } else {
        // Stopping, or pushing against something: the body stands still at this yaw.
        if (moving || isPlayerWalking > 0) LastStillAngle = Yaw();
        isPlayerWalking = 0;
    }
    AngleDifference = std::fabs(engine::math::DeltaAngle(LastStillAngle, Yaw()));
}

void Footprints::StampFootprint() {
    const size_t index = WhichFoot ? 0 : 1;
    const float degrees = Yaw() + (WhichFoot ? kFootAngle : -kFootAngle);
    if (index < FootprintsParticles.size())
        if (engine::ParticleSystem* ps = FootprintsParticles[index].get()) {
            ps->main.startRotation = degrees * engine::kDeg2Rad;
            ps->Emit(1);
        }
    WhichFoot = !WhichFoot;
}

engine::Routine Footprints::FootprintLoop() {
    for (;;) {
        if (isPlayerWalking >= 0.01f) {
            co_await engine::WaitForSeconds(delayBeforeSteps);
            if (Speed() > MinSpeed) StampFootprint();
            if (isPlayerWalking == 0) co_await engine::NextFrame();
            co_await engine::WaitForSeconds(delayBetweenSteps);
        } else {
            if (AngleDifference >= TurnThreshold()) {
                LastStillAngle = Yaw();
                AngleDifference = 0;
                StampFootprint();
            }
            co_await engine::NextFrame();
        }
    }
}

}  // namespace game
