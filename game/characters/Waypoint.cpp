// Junction headings and the trail marks.
#include "game/characters/Waypoint.h"

#include <utility>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "game/characters/GameMode.h"

namespace game {

namespace {
// Reach of a trail ray from the junction's own position; a player farther away than this leaves no
// mark.
constexpr float kTrailRayLength = 5;
}

void Waypoint::Describe(engine::TypeBuilder<Waypoint>& t) {
    ENGINE_FIELD(t, Up);
    ENGINE_FIELD(t, Right);
    ENGINE_FIELD(t, Down);
    ENGINE_FIELD(t, Left);
    ENGINE_FIELD(t, ForceRotation);
    ENGINE_FIELD(t, ForcedRotation);
    ENGINE_FIELD(t, WaitSeconds);
    ENGINE_FIELD(t, CheckTheseLayers);
    ENGINE_FIELD(t, TargetLayer);
}

void Waypoint::CheckAuthoring(const Waypoint& w, engine::SceneCheckReport& report) {
    if (!(w.Up || w.Right || w.Down || w.Left)) report.Problem("", "a junction with no open direction");
}

// Built once from the four flags, so a flag changed later does not alter the headings or the exit
// count tested in OnTriggerExit.
void Waypoint::Awake() { Rotations = heading::FromOpenDirections(Up, Right, Down, Left); }

// With one open direction there is no choice to influence, so no trail is left. Otherwise the
// junction turns itself toward each open heading and casts along its forward axis, and keeps the
// last tested rotation afterwards.
void Waypoint::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer() != TargetLayer || Rotations.size() <= 1) return;
    // Look down each open corridor; the last one the player is seen in wins.
    const std::pair<bool, float> directions[] = {{Up, 0.0f}, {Right, 90.0f}, {Down, 180.0f}, {Left, 270.0f}};
    for (auto [open, h] : directions) {
        if (!open) continue;
        transform().SetEulerAngles(engine::Vec3(0, h, 0));
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(transform().position(), transform().forward(), hit, kTrailRayLength, CheckTheseLayers) &&
            hit.collider && hit.collider->gameObject().layer() == TargetLayer)
            StartRoutine(TrailMark(h));
    }
}

// ForcedRotation keeps its old heading after the mark ends, so a reader must test ForceRotation
// first.
engine::Routine Waypoint::TrailMark(float h) {
    ForceRotation = true;
    ForcedRotation = h;
    co_await engine::WaitForSeconds(WaitSeconds);
    ForceRotation = false;
}

}  // namespace game
