// A forest drawing that walks with the player: outside its trigger it turns to the player once a
// second; inside, it is carried along at its own height above the player.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class ForestaBillboard : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Foresta;          // the forest drawing
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> PlayerContainer;  // set at a random bearing around this object
    float ForestaY = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<ForestaBillboard>& t);

protected:
    void Awake() override;

private:
    void FacePlayer();
    engine::Routine Rotate();
};

}  // namespace game
