// Rigid bodies: dynamic or kinematic bodies made of the colliders on their object and its children.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics_detail {
struct Body;
class World;
}  // namespace physics_detail

enum class ForceMode {
    Force = 0,           // mass-dependent, applied over the next physics step
    Impulse = 1,         // mass-dependent, applied at once
    VelocityChange = 2,  // mass-independent, applied at once
    Acceleration = 5,    // mass-independent, applied over the next physics step
};

// Bit flags; world axes.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // Settings; changes take effect at the next physics step (the setters apply them at once).
    float mass = 1.0f;
    float drag = 0.0f;          // linear: velocity *= 1 / (1 + drag * dt) every step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;   // moved by its transform (or MovePosition), pushes dynamic bodies
    int constraints = kFreezeNone;

    void SetKinematic(bool kinematic);
    void SetUseGravity(bool use);
    void SetMass(float m);
    void SetConstraints(int c);
    bool freezeRotation() const { return (constraints & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vec3& w);
    Vec3 position() const;
    Quat rotation() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a placement: a kinematic body sweeps there over the next step (pushing dynamic
    // bodies); a dynamic one is placed at once.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    bool inWorld() const { return body_ != nullptr; }

    static void Describe(TypeBuilder<Rigidbody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::World;
    physics_detail::Body* body_ = nullptr;
};

}  // namespace engine
