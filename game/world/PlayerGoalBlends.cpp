// Blends by the player's distance to a goal.
//
// Design notes. The ratio divides by the distance at the start; a player who starts exactly at the
// goal would make it 0 / 0. That case is logged once and read as arrived (ratio 0), so no NaN reaches
// a colour, position or scale.
#include "game/world/PlayerGoalBlends.h"

#include "engine/core/log.h"

namespace game {

// Drives a colour, a position and a scale from one number, the share of the starting distance the
// player still has to cover. The base Start finds the player and records that distance, and each
// derived Start prepares its own far value before calling it. Each Update then asks MeasureRatio,
// skips the frame on false, and otherwise blends from the goal value at 0 to the starting value at
// 1. Nothing latches, so walking back from the goal reverses the blend.
void PlayerGoalBlend::Start() {
    player = engine::FindWithTag("Player");
    engine::GameObject* goal = EndPlayerTarget.get();
    engine::GameObject* p = player.get();
    if (!goal || !p) {
        engine::LogError(engine::Str(type().name, " on \"", gameObject().path(), "\": ", goal ? "no player" : "no EndPlayerTarget"));
        return;
    }
    // Measured once between world positions, so a goal that moves later changes CurrentDistance
    // but not this divisor.
    InitialDistance = glm::distance(goal->transform().position(), p->transform().position());
    if (!(InitialDistance > 0))
        engine::LogWarning(engine::Str(type().name, " on \"", gameObject().path(), "\": the player starts at the goal"));
}

bool PlayerGoalBlend::MeasureRatio(float& ratio) {
    engine::GameObject* goal = EndPlayerTarget.get();
    engine::GameObject* p = player.get();
    if (!goal || !p) return false;
    // Started 10 away and now 4 away, the ratio is 0.4; at 15 the distance is capped to 10 and the
    // ratio is 1.
    CurrentDistance = std::min(glm::distance(goal->transform().position(), p->transform().position()), InitialDistance);
    ratio = InitialDistance > 0 ? CurrentDistance / InitialDistance : 0.0f;
    return true;
}

void PlayerGoalBlend::CheckAuthoring(const PlayerGoalBlend& c, engine::SceneCheckReport& report) {
    report.Require(c.EndPlayerTarget, "EndPlayerTarget");
}

void PlayerGoalBlend::Describe(engine::TypeBuilder<PlayerGoalBlend>& t) {
    ENGINE_FIELD(t, EndPlayerTarget);
    ENGINE_FIELD(t, player);
    ENGINE_FIELD(t, InitialDistance);
    ENGINE_FIELD(t, CurrentDistance);
    ENGINE_FIELD(t, UpdateLerp);
}

void LerpUiColorOnPlayerPosition::Start() {
    // With GetInitialColor off, the InitialColor already set on the component stays as the far
    // colour.
    if (GetInitialColor)
        if (engine::ui::Graphic* g = TargetUI.get()) InitialColor = g->color;
    PlayerGoalBlend::Start();
}

void LerpUiColorOnPlayerPosition::Update() {
    engine::ui::Graphic* g = TargetUI.get();
    float ratio;
    // ratio is uninitialised until MeasureRatio returns true, so it must not be read after a false
    // result.
    if (!g || !MeasureRatio(ratio)) return;
    // At or below the threshold the factor snaps to 0 and the graphic takes EndColor exactly. With
    // a threshold of 0.05 and a start 10 away, that happens within 0.5 of the goal.
    UpdateLerp = ratio <= MinimumDistanceThreshold ? 0.0f : ratio;
    UpdateColor = engine::math::Lerp(EndColor, InitialColor, UpdateLerp);
    g->color = UpdateColor;
}

void LerpUiColorOnPlayerPosition::CheckAuthoring(const LerpUiColorOnPlayerPosition& c, engine::SceneCheckReport& report) {
    report.Require(c.TargetUI, "TargetUI");
}

void LerpUiColorOnPlayerPosition::Describe(engine::TypeBuilder<LerpUiColorOnPlayerPosition>& t) {
    ENGINE_FIELD(t, TargetUI);
    ENGINE_FIELD(t, GetInitialColor);
    ENGINE_FIELD(t, InitialColor);
    ENGINE_FIELD(t, EndColor);
    ENGINE_FIELD(t, MinimumDistanceThreshold);
    ENGINE_FIELD(t, UpdateColor);
}

void MovementLerpOverPlayerPosition::Start() {
    // Must be read before the first Update, which overwrites the object's position.
    StartPosition = transform().position();
    PlayerGoalBlend::Start();
}

void MovementLerpOverPlayerPosition::Update() {
    float u;
    if (!MeasureRatio(u)) return;
    // Smoothstep eases both ends of the path while keeping 0, 0.5 and 1 fixed: a ratio of 0.25
    // becomes 0.0625 * 2.5 = 0.15625. The capped ratio keeps the input between 0 and 1.
    UpdateLerp = u * u * (3 - 2 * u);
    UpdateX = engine::math::Lerp(TargetPosition.x, StartPosition.x, UpdateLerp);
    UpdateY = engine::math::Lerp(TargetPosition.y, StartPosition.y, UpdateLerp);
    UpdateZ = engine::math::Lerp(TargetPosition.z, StartPosition.z, UpdateLerp);
    transform().SetPosition({UpdateX, UpdateY, UpdateZ});
}

void MovementLerpOverPlayerPosition::Describe(engine::TypeBuilder<MovementLerpOverPlayerPosition>& t) {
    ENGINE_FIELD(t, StartPosition);
    ENGINE_FIELD(t, TargetPosition);
    ENGINE_FIELD(t, UpdateX);
    ENGINE_FIELD(t, UpdateY);
    ENGINE_FIELD(t, UpdateZ);
}

void ScaleUiImageOnPlayerPosition::Start() {
    // Only x is kept because Update writes one number to all three axes; an element scaled (2, 1,
    // 1) turns into (2, 2, 2) at the starting distance.
    if (engine::GameObject* ui = TargetUI.get()) InitialScale = ui->transform().localScale().x;
    PlayerGoalBlend::Start();
}

void ScaleUiImageOnPlayerPosition::Update() {
    engine::GameObject* ui = TargetUI.get();
    float ratio;
    if (!ui || !MeasureRatio(ratio)) return;
    UpdateLerp = ratio;
    UpdateScale = engine::math::Lerp(EndScale, InitialScale, UpdateLerp);
    ui->transform().SetLocalScale(engine::Vec3(UpdateScale));
}

void ScaleUiImageOnPlayerPosition::CheckAuthoring(const ScaleUiImageOnPlayerPosition& c, engine::SceneCheckReport& report) {
    report.Require(c.TargetUI, "TargetUI");
}

void ScaleUiImageOnPlayerPosition::Describe(engine::TypeBuilder<ScaleUiImageOnPlayerPosition>& t) {
    ENGINE_FIELD(t, TargetUI);
    ENGINE_FIELD(t, InitialScale);
    ENGINE_FIELD(t, EndScale);
    ENGINE_FIELD(t, UpdateScale);
}

}  // namespace game
