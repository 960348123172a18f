// A free-flying ghost camera that looks with the mouse axes and flies with the movement axes. It stands
// still while the game is paused and hides the cursor through the controller manager.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace game {

class GhostLook : public engine::Behaviour {
public:
    engine::Vec2 sensitivity{2, 2};
    float movSpeed = 1;
    float fspeed = 10;
    engine::Ref<engine::GameObject> grabObject;
    bool transitioned = false;
    engine::Ref<engine::Rigidbody> transitiontarget;

    // From now on the movement drives the body instead of the camera.
    void Transition(engine::Rigidbody* rb);

    void Update() override;

    // The fields and operations of GhostLook, for it and the ghost cameras built on it.
    template <class T>
    static void DescribeGhost(engine::TypeBuilder<T>& t) {
        ENGINE_FIELD(t, sensitivity);
        ENGINE_FIELD(t, movSpeed);
        ENGINE_FIELD(t, fspeed);
        ENGINE_FIELD(t, grabObject);
        ENGINE_FIELD(t, transitioned);
        ENGINE_FIELD(t, transitiontarget);
        ENGINE_METHOD(t, Transition);
    }
    static void Describe(engine::TypeBuilder<GhostLook>& t) { DescribeGhost(t); }

protected:
    // Whether this frame's look and flight run, and the cursor handling that goes with them.
    virtual bool BeginFrame();
    void LookAndFly();
};

}  // namespace game
