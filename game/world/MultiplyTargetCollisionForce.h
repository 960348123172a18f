// A body pushed hard away from where one named object (the mask, "Maschera") strikes it; the object is
// looked up by name at the end of the first frame.
#pragma once

#include <string>

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class MultiplyTargetCollisionForce : public engine::Behaviour {
public:
    std::string TargetName = "Maschera";
    float forceMultiplier = 40;
    engine::Ref<engine::GameObject> target;  // found by TargetName

    static void Describe(engine::TypeBuilder<MultiplyTargetCollisionForce>& t);

protected:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine FindTarget();
};

}  // namespace game
