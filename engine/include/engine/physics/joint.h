// Hinge joints: a body turning about one axis, fixed to the world or to another body, that can break.
//
// When the force the joint carries in a step reaches breakForce (or breakTorque), the joint breaks:
// after that step every behaviour on the joint's object receives OnJointBreak(breakForce) and the
// joint component is destroyed (it reads as absent from the end of the frame's update phase).
#pragma once

#include <limits>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct Joint;
class World;
}  // namespace physics_detail

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
    static void Describe(StructBuilder<JointLimits>& b) { ENGINE_FIELD(b, min); ENGINE_FIELD(b, max); }
};

class HingeJoint : public Component {
public:
    ~HingeJoint() override;

    Ref<Rigidbody> connectedBody;           // empty: fixed to the world
    Vec3 anchor{0, 0, 0};                   // in the body's local space
    Vec3 axis{1, 0, 0};                     // in the body's local space
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor{0, 0, 0};          // in the connected body's space (world space without one)
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool useLimits = false;
    JointLimits limits;
    bool enableCollision = false;           // between the two connected bodies

    // Current angle about the axis in degrees, relative to the placement when the joint was made.
    float angle() const;
    bool broken() const { return broken_; }

    // Re-creates the joint from the fields (they are read when the joint is made).
    void Rebuild();

    static void Describe(TypeBuilder<HingeJoint>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::World;
    physics_detail::Joint* joint_ = nullptr;
    bool broken_ = false;
};

}  // namespace engine
