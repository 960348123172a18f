// Bobs the camera up and down while walking input is held.
#pragma once

#include "engine/scene/component.h"

namespace game {

class HeadBob : public engine::Behaviour {
public:
    float bobbingSpeed = 0.25f;   // phase advance per frame, radians
    float bobbingAmount = 0.05f;
    float midpoint = 0.6f;        // resting local height
    float timer = 0;

    void Update() override;
    static void Describe(engine::TypeBuilder<HeadBob>& t) {
        ENGINE_FIELD(t, bobbingSpeed);
        ENGINE_FIELD(t, bobbingAmount);
        ENGINE_FIELD(t, midpoint);
    }
};

}  // namespace game
