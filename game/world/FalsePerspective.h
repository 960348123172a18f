// FalsePerspective: a distance sphere that grows a prop from DistantScale to its authored scale as the player
// comes within MinDistance of the centre, stepped every frame.
#pragma once

#include "game/world/DistanceSphere.h"

namespace game {

class FalsePerspective : public DistanceSphere {
public:
    engine::Ref<engine::GameObject> Target;
    float InsideScale = 0;     // the target's local x scale when it started: the near value
    float DistantScale = 0.5f; // the far value, shown from the start
    float MinDistance = 10;    // within it of the centre the near value holds
    float UpdateScale = 0;
    float DistantHeight = 2;   // blended into UpdateHeight but not applied
    float InsideHeight = 0;
    float UpdateHeight = 0;

    FalsePerspective() : DistanceSphere(10, {.rule = Rule::B, .perFrame = true, .logEntry = true, .usesRadius = false}) {}
    static void Describe(engine::TypeBuilder<FalsePerspective>& t);
    static void CheckAuthoring(const FalsePerspective& s, engine::SceneCheckReport& report);

protected:
    void OnStart() override;
    float Offset() const override { return MinDistance; }
    void Write(float factor) override;
    void CheckShell(engine::SceneCheckReport& report) const override;
};

}  // namespace game
