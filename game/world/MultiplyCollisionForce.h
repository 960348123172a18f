// A prop pushed away harder when something tagged DesiredTag (the player) bumps into it: a push away
// from the contact point and a turning kick.
#pragma once

#include <string>

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class MultiplyCollisionForce : public engine::Behaviour {
public:
    std::string DesiredTag = "Player";
    float forceMultiplier = 10;
    float torqueMultiplier = 1;
    engine::Ref<engine::Rigidbody> rb;  // its own when not set

    // The unit vector from a body's centre to a contact point (zero when they coincide).
    static engine::Vec3 ContactDirection(const engine::Vec3& centre, const engine::Vec3& contact);

    static void Describe(engine::TypeBuilder<MultiplyCollisionForce>& t);
    static void CheckAuthoring(const MultiplyCollisionForce& m, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
