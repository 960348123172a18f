// Rotation helpers in the engine's Euler order.
#include "engine/core/math.h"

namespace engine::math {

// Reading the product right to left, a vector is turned about z first, then x, then y. EulerAngles
// relies on exactly this order.
Quat Euler(const Vec3& degrees) {
    Vec3 r = degrees * kDeg2Rad;
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

// Inverts Euler, with each angle wrapped into [0, 360). Since asin only covers -90 to 90,
// Euler(100, 0, 0) comes back as (80, 180, 180), which is the same rotation.
Vec3 EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of qy*qx*qz; m[col][row].
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];  // -(row 1, col 2)
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // The atan2 pairs share a factor cos x, which cancels until it nears zero.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    Vec3 deg = Vec3(x, y, z) * kRad2Deg;
    for (int i = 0; i < 3; ++i) {
        deg[i] = Repeat(deg[i], 360.0f);
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    if (glm::length(forwardIn) < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forwardIn);
    Vec3 r = glm::cross(upIn, f);
    // When up is parallel to forward the cross product vanishes, so another axis stands in.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

// q and -q are the same rotation; fabs keeps the result within 0 to 180.
float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine::math
