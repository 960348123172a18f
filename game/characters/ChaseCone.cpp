// The periodic search and the chase.
//
// Design notes
// - Two routines: the search every updateDelay, and the chase (started by name, "FollowPlayer") that
//   reads the search's results at the same pace. The chase shortens the delay to 0.1 s while it runs
//   near the last sighting and sets it back to 0.2 s for the wider search and when it ends.
// - Lost target: 31 steps of 0.1 s heading for the last sighting (a new point nearby, within t/10,
//   once the sensor is there), then 25 steps of 0.2 s to fresh points 3.1 to 5.6 away, then give up.
//   Seeing the target again at any step sets the count back to 0.
#include "game/characters/ChaseCone.h"

#include "engine/core/random.h"

namespace game {

namespace {
constexpr float kNearSteps = 30;
constexpr float kWideSteps = 55;
constexpr float kReachedDistance = 1;
}  // namespace

void ChaseCone::OnEnable() {
    ResetChase();
    StartRoutine(FindTargetsWithDelay());
}

void ChaseCone::OnDisable() { StopAllRoutines(); }

void ChaseCone::ResetChase() {
    StopAllRoutines();
    Chasing = false;
    t = 0;
    updateDelay = kSearchDelay;
}

engine::Routine ChaseCone::FindTargetsWithDelay() {
    bool first = true;
    while (true) {
        if (!(first && SearchAtOnce())) co_await engine::WaitForSeconds(updateDelay);
        first = false;
        FindVisibleTargets();
        if (FirstTarget() && !Chasing) {
            updateDelay = kChaseDelay;
            Chasing = true;
            StartRoutine(FollowPlayer(), "FollowPlayer");
        }
    }
}

engine::Vec3 ChaseCone::SearchPointNear() const {
    const float r = t / 10;
    return transform().position() + engine::Vec3(engine::Random::Range(-r, r), 0, engine::Random::Range(-r, r));
}

engine::Routine ChaseCone::FollowPlayer() {
    ChaseBegan();
    while (true) {
        engine::Vec3 destination;
        if (engine::GameObject* target = FirstTarget()) {
            t = 0;
            lastKnownPos = target->transform().position();
            destination = lastKnownPos;
        } else if (t <= kNearSteps) {
            t += 1;
            if (glm::distance(transform().position(), lastKnownPos) <= kReachedDistance) lastKnownPos = SearchPointNear();
            destination = lastKnownPos;
        } else if (t <= kWideSteps) {
            updateDelay = kSearchDelay;
            t += 1;
            lastKnownPos = SearchPointNear();
            destination = lastKnownPos;
        } else {
            Chasing = false;
            t = 0;
            ChaseGivenUp();
            updateDelay = kSearchDelay;
            co_return;
        }
        ChaseTowards(destination);
        co_await engine::WaitForSeconds(updateDelay);
    }
}

}  // namespace game
