// The looping walker's states.
#include "game/characters/LooperAI.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void LooperAI::Describe(engine::TypeBuilder<LooperAI>& t) {
    ENGINE_FIELD(t, waypoints);
    ENGINE_FIELD(t, idleTime);
    ENGINE_METHOD(t, SetIdle);
    ENGINE_METHOD(t, SetMove);
    ENGINE_METHOD(t, SetTalking);
}

void LooperAI::CheckAuthoring(const LooperAI& l, engine::SceneCheckReport& report) {
    if (l.waypoints.empty()) report.Problem("waypoints", "the walker has no points to loop through");
    if (!l.GetComponent<IPointMover>()) report.Problem("movement", "a required reference is missing (no mover on its object)");
}

void LooperAI::Awake() {
    player = engine::FindWithTag("Player");
    movement = GetComponent<IPointMover>();
}

void LooperAI::Start() { SetMove(); }

void LooperAI::SetMove() {
    IPointMover* mover = movement.get();
    if (waypoints.empty() || !mover) {
        if (!warned_) engine::LogWarning(engine::Str("LooperAI \"", gameObject().path(), "\" has ", mover ? "no points" : "no mover", "; it stays"));
        warned_ = true;
        return;
    }
    currentPoint = currentPoint + 1 >= int(waypoints.size()) ? 0 : currentPoint + 1;
    if (engine::GameObject* point = waypoints[size_t(currentPoint)].get()) mover->MoveToPoint(point->transform().position());
    aiState = AIStates::MOVING;
}

void LooperAI::SetIdle() {
    idleTimer = 0;
    aiState = AIStates::IDLE;
}

void LooperAI::SetTalking() {
    if (IPointMover* mover = movement.get()) mover->StopMoving();
    aiState = AIStates::TALKING;
}

void LooperAI::Update() {
    switch (aiState) {
        case AIStates::IDLE:
            idleTimer += engine::Time::DeltaTime();
            if (idleTimer > idleTime) SetMove();
            break;
        case AIStates::MOVING: {
            IPointMover* mover = movement.get();
            if (!mover || !mover->IsMoving()) SetIdle();
            break;
        }
        case AIStates::TALKING:
            SetIdle();
            break;
    }
}

}  // namespace game
