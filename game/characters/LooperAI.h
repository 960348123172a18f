// A walker that loops through its points for ever: it moves to the next one with the mover on its
// object, idles there for idleTime, and moves on; talking holds it for a frame.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "game/world/Movers.h"

namespace game {

enum class AIStates { IDLE = 0, MOVING = 1, TALKING = 2 };

class LooperAI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    int currentPoint = -1;
    float idleTime = 0;
    float idleTimer = 0;
    AIStates aiState = AIStates::IDLE;
    engine::Ref<MoveTowards> movement;        // the mover on its object
    engine::Ref<engine::GameObject> player;   // the object tagged "Player"

    void SetIdle();
    // On to the next point, wrapping after the last.
    void SetMove();
    void SetTalking();

    static void Describe(engine::TypeBuilder<LooperAI>& t);
    // Points to loop through and a mover to carry it.
    static void CheckAuthoring(const LooperAI& l, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool warned_ = false;
};

}  // namespace game
