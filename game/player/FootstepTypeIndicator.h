// FootstepTypeIndicator: a ground zone for footstep sounds. Its ground type is the last character of its
// own tag ("Ground1" .. "Ground3"); a collider tagged desiredTag that enters sets its FootstepSounds to
// that type. Leaving changes nothing: the next zone entered sets the type.
#pragma once

#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class FootstepTypeIndicator : public engine::Behaviour {
public:
    std::string desiredTag = "Player";
    int GroundType = 0;

    // The ground type a tag names: its last character as a digit (0 when it is not one).
    static int GroundTypeOfTag(const std::string& tag);

    static void Describe(engine::TypeBuilder<FootstepTypeIndicator>& t);
    static void CheckAuthoring(const FootstepTypeIndicator& f, engine::SceneCheckReport& r);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
