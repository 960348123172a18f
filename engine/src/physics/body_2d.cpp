// The 2-D body and box: thin wrappers over the world's bodies and boxes (the world holds the body to its
// plane and gives it its own gravity; the box is keyed as a thin 3-D box).
#include "engine/physics/body_2d.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "src/physics/world.h"

namespace engine {

Rigidbody2D::Rigidbody2D() { constraints = kPlanarConstraints; }

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) { ENGINE_FIELD(t, gravityScale); }

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (inWorld())
        if (auto* w = physics_detail::ExistingWorld()) w->BodyChanged(*this);
}

Vec2 Rigidbody2D::velocity() const { return Vec2(Rigidbody::velocity()); }

void Rigidbody2D::SetVelocity(const Vec2& v) { Rigidbody::SetVelocity(Vec3(v, 0)); }

Vec2 Rigidbody2D::position() const { return Vec2(Rigidbody::position()); }

void Rigidbody2D::MovePosition(const Vec2& p) { Rigidbody::MovePosition(Vec3(p, Rigidbody::position().z)); }

void Rigidbody2D::AddForce(const Vec2& force, ForceMode2D mode) {
    Rigidbody::AddForce(Vec3(force, 0), mode == ForceMode2D::Impulse ? ForceMode::Impulse : ForceMode::Force);
}

float Rigidbody2D::rotation() const {
    const Vec3 right = Rigidbody::rotation() * Vec3(1, 0, 0);
    return std::atan2(right.y, right.x) * kRad2Deg;
}

void BoxCollider2D::SetSize(const Vec2& s) {
    size = s;
    MarkShapeChanged();
}

void BoxCollider2D::SetOffset(const Vec2& o) {
    offset = o;
    MarkShapeChanged();
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    ENGINE_FIELD(t, isTrigger);
    ENGINE_FIELD(t, size);
    ENGINE_FIELD(t, offset);
}

}  // namespace engine
