// The looping walker's states.
#include "game/characters/LooperAI.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

// Runs a small state machine over a list of points: SetMove picks the next point and starts the
// mover, Update notices that the mover has stopped and idles, and the idle timer leads back to
// SetMove. The mover's moving flag is the only sign of arrival.
void LooperAI::Describe(engine::TypeBuilder<LooperAI>& t) {
    ENGINE_FIELD(t, waypoints);
    ENGINE_FIELD(t, idleTime);
    ENGINE_METHOD(t, SetIdle);
    ENGINE_METHOD(t, SetMove);
    ENGINE_METHOD(t, SetTalking);
}

void LooperAI::CheckAuthoring(const LooperAI& l, engine::SceneCheckReport& report) {
    if (l.waypoints.empty()) report.Problem("waypoints", "the walker has no points to loop through");
    if (!l.GetComponent<MoveTowards>()) report.Problem("movement", "a required reference is missing (no MoveTowards on its object)");
}

void LooperAI::Awake() {
    player = engine::FindWithTag("Player");
    movement = GetComponent<MoveTowards>();
}

void LooperAI::Start() { SetMove(); }

void LooperAI::SetMove() {
    MoveTowards* mover = movement.get();
    if (waypoints.empty() || !mover) {
        // Without points or a mover the state stays as it is, so an idle walker comes back here
        // each frame once its time is up; the flag keeps the warning to one.
        if (!warned_) engine::LogWarning(engine::Str("LooperAI \"", gameObject().path(), "\" has ", mover ? "no points" : "no mover", "; it stays"));
        warned_ = true;
        return;
    }
    // Starting from -1, the first call selects point 0; with three points, 2 wraps to 0.
    currentPoint = currentPoint + 1 >= int(waypoints.size()) ? 0 : currentPoint + 1;
    if (engine::GameObject* point = waypoints[size_t(currentPoint)].get()) mover->MoveTo(point->transform().position(), mover->moveSpeed);
    aiState = AIStates::MOVING;
}

void LooperAI::SetIdle() {
    idleTimer = 0;
    aiState = AIStates::IDLE;
}

void LooperAI::SetTalking() {
    if (MoveTowards* mover = movement.get()) mover->moving = false;
    aiState = AIStates::TALKING;
}

void LooperAI::Update() {
    switch (aiState) {
        case AIStates::IDLE:
            idleTimer += engine::Time::DeltaTime();
            if (idleTimer > idleTime) SetMove();
            break;
        case AIStates::MOVING: {
            MoveTowards* mover = movement.get();
            // A mover that has disappeared counts as arrived, so the walker does not hang in
            // MOVING.
            if (!mover || !mover->moving) SetIdle();
            break;
        }
        case AIStates::TALKING:
            // Going through SetIdle clears the timer, so a full idle period follows the talk.
            SetIdle();
            break;
    }
}

}  // namespace game
