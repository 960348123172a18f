// Emission shapes: where a new particle starts and which way it goes, in the system's own frame.
#include <cmath>

#include "engine/render/mesh.h"
#include "src/particles/particle_sim.h"

namespace engine {
namespace {

using particle_random::Next01;

// Height and angle are drawn evenly, which spreads points evenly over the sphere; drawing two
// angles would crowd them at the poles.
Vec3 RandomUnit(uint64_t& rng) {
    float z = Next01(rng) * 2 - 1;
    float a = Next01(rng) * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Distance from the centre for a uniform pick in a ball (dims 3) or disc (dims 2) hollowed to the
// outer thickness fraction.
float RadialPick(float radius, float thickness, int dims, uint64_t& rng) {
    // Area grows with the square of the radius and volume with the cube, so the root undoes the
    // crowding at the centre. For a full disc of radius 1, u = 0.5 gives 0.707, with half the area
    // inside it. Thickness 0 makes lo 1 and returns the radius itself.
    float inner = 1 - math::Clamp01(thickness);
    float u = Next01(rng);
    if (dims == 3) {
        float lo = inner * inner * inner;
        return radius * std::cbrt(lo + (1 - lo) * u);
    }
    float lo = inner * inner;
    return radius * std::sqrt(lo + (1 - lo) * u);
}

}  // namespace

ShapeSample ParticleSystemSim::SampleShape(const ShapeModule& shape, const Vec3& lossyScale, uint64_t& rng) {
    ShapeSample s;
    // A disabled shape gives the origin and +z, with its offset, rotation and scale left out as
    // well.
    if (!shape.enabled) return s;
    const float arc = math::Clamp(shape.arc, 0.0f, 360.0f) * kDeg2Rad;
    switch (shape.shapeType) {
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            Vec3 d = RandomUnit(rng);
            if (shape.shapeType == ParticleShapeType::Hemisphere) d.z = std::fabs(d.z);
            s.direction = d;
            s.position = d * RadialPick(shape.radius, shape.radiusThickness, 3, rng);
            break;
        }
        case ParticleShapeType::Cone: {
            float a = Next01(rng) * arc;
            float r = RadialPick(shape.radius, shape.radiusThickness, 2, rng);
            // The tilt grows from the axis to the rim: radius 2, r 1 and angle 30 give 15 degrees.
            // A cone of zero radius has no r to go by, so the share is drawn at random.
            float f = shape.radius > 0 ? r / shape.radius : std::sqrt(Next01(rng));
            float tilt = f * math::Clamp(shape.angle, 0.0f, 90.0f) * kDeg2Rad;
            s.position = {std::cos(a) * r, std::sin(a) * r, 0};
            s.direction = {std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)};
            break;
        }
        case ParticleShapeType::Box:
            s.position = {Next01(rng) - 0.5f, Next01(rng) - 0.5f, Next01(rng) - 0.5f};
            break;
        case ParticleShapeType::Circle: {
            float a = Next01(rng) * arc;
            float r = RadialPick(shape.radius, shape.radiusThickness, 2, rng);
            s.position = {std::cos(a) * r, std::sin(a) * r, 0};
            s.direction = {std::cos(a), std::sin(a), 0};
            break;
        }
        case ParticleShapeType::Mesh: {
            const Mesh* m = shape.mesh.get();
            if (!m || m->vertices.empty()) break;
            // The product can round up to the vertex count for large meshes, hence the clamp to
            // the last index.
            size_t k = std::min(size_t(Next01(rng) * float(m->vertices.size())), m->vertices.size() - 1);
            s.position = m->vertices[k];
            if (m->normals.size() == m->vertices.size() && glm::length(m->normals[k]) > 0) s.direction = glm::normalize(m->normals[k]);
            break;
        }
    }
    if (shape.randomDirectionAmount > 0) {
        Vec3 d = s.direction + (RandomUnit(rng) - s.direction) * math::Clamp01(shape.randomDirectionAmount);
        float len = glm::length(d);
        // A blend of opposite directions can cancel out to nearly nothing, which cannot be
        // normalized.
        s.direction = len > 1e-6f ? d / len : RandomUnit(rng);
    }
    const bool turned = shape.rotation != Vec3(0);
    const Quat q = turned ? math::Euler(shape.rotation) : Quat(1, 0, 0, 0);
    // The order is shape scale, shape rotation, shape offset, then the object's scale. The
    // direction takes only the rotation, so scaling does not change the start speed.
    s.position = (q * (s.position * shape.scale) + shape.position) * lossyScale;
    if (turned) s.direction = q * s.direction;
    return s;
}

}  // namespace engine
