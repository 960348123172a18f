// A keyboard-and-mouse free camera with fast (shift), slow (control) and climb (Q, E) keys; End toggles
// the cursor lock.
#pragma once

#include "engine/scene/component.h"

namespace game {

class ExtendedFlycam : public engine::Behaviour {
public:
    float cameraSensitivity = 90;
    float climbSpeed = 4;
    float normalMoveSpeed = 10;
    float slowMoveFactor = 0.25f;
    float fastMoveFactor = 3;
    float rotationX = 0, rotationY = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ExtendedFlycam>& t);
};

}  // namespace game
