// Throws a body when it is enabled: an impulse and a turning impulse in its own axes, each component
// drawn from its (min, max) range.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class ForceOnStart : public engine::Behaviour {
public:
    engine::Vec2 RangeX{0}, RangeY{0}, RangeZ{0};     // (min, max) of each impulse component
    engine::Vec2 TorqueX{0}, TorqueY{0}, TorqueZ{0};  // (min, max) of each torque component
    engine::Vec3 impulseVector{0};   // the last draws
    engine::Vec3 rotationVector{0};

    static void Describe(engine::TypeBuilder<ForceOnStart>& t);
    static void CheckAuthoring(const ForceOnStart& f, engine::SceneCheckReport& report);

protected:
    void OnEnable() override;

private:
    void Throw();
    engine::Routine ThrowOnceInWorld();
};

}  // namespace game
