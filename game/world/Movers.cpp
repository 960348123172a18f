// The continuous movers.
#include "game/world/Movers.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"

namespace game {

// PingPongMovement.

void PingPongMovement::Describe(engine::TypeBuilder<PingPongMovement>& b) {
    ENGINE_FIELD(b, X);
    ENGINE_FIELD(b, Y);
    ENGINE_FIELD(b, Z);
    ENGINE_FIELD(b, XRange);
    ENGINE_FIELD(b, YRange);
    ENGINE_FIELD(b, ZRange);
    ENGINE_FIELD(b, PingPongFromActualPosition);
    ENGINE_FIELD(b, Speed);
    ENGINE_FIELD(b, XRangeMin);
    ENGINE_FIELD(b, XRangeMax);
    ENGINE_FIELD(b, YRangeMin);
    ENGINE_FIELD(b, YRangeMax);
    ENGINE_FIELD(b, ZRangeMin);
    ENGINE_FIELD(b, ZRangeMax);
    ENGINE_FIELD(b, UpdateX);
    ENGINE_FIELD(b, UpdateY);
    ENGINE_FIELD(b, UpdateZ);
}

void PingPongMovement::Start() {
    const engine::Vec3 p = transform().localPosition();
    // Starting at 4 with a range of 2, this gives 4 to 6 from the actual position, or 3 to 5 when
    // centred. The sweep begins at the low end, so a centred object moves to 3 on its first
    // update.
    auto range = [this](float current, float r, float& lo, float& hi) {
        if (PingPongFromActualPosition) {
            lo = current;
            hi = current + r;
        } else {
            lo = current - r / 2;
            hi = current + r / 2;
        }
    };
    if (X) range(p.x, XRange, XRangeMin, XRangeMax);
    if (Y) range(p.y, YRange, YRangeMin, YRangeMax);
    if (Z) range(p.z, ZRange, ZRangeMin, ZRangeMax);
    // All three axes are filled in, because Update writes the full position and an unflagged axis
    // must keep its starting value.
    UpdateX = p.x;
    UpdateY = p.y;
    UpdateZ = p.z;
    startTime_ = engine::Time::GameTimeExact();
}

void PingPongMovement::Update() {
    // The subtraction is done in double before narrowing, which keeps the motion smooth late in a
    // long session. At Speed 5, 0.25 seconds gives 1.25, which folds back to 0.75.
    const float p = engine::math::PingPong(float(engine::Time::GameTimeExact() - startTime_) * Speed, 1.0f);
    // Smoothstep turns 0.75 into 0.84375, so a range of 3 to 5 puts the axis at 4.6875.
    const float eased = p * p * (3 - 2 * p);
    if (X) UpdateX = XRangeMin + (XRangeMax - XRangeMin) * eased;
    if (Y) UpdateY = YRangeMin + (YRangeMax - YRangeMin) * eased;
    if (Z) UpdateZ = ZRangeMin + (ZRangeMax - ZRangeMin) * eased;
    transform().SetLocalPosition({UpdateX, UpdateY, UpdateZ});
}

// MoveTowards.

void MoveTowards::Describe(engine::TypeBuilder<MoveTowards>& b) {
    ENGINE_FIELD(b, destination);
    ENGINE_FIELD(b, moveSpeed);
    ENGINE_FIELD(b, necessaryDist);
    ENGINE_FIELD(b, moving);
    // MoveTo is overloaded; the template argument picks the version that takes an object.
    b.Method<engine::GameObject*>("MoveTo", &MoveTowards::MoveTo);
}

// Kept so that a speed passed to MoveTo lasts for one trip only; Update puts this value back on
// arrival.
void MoveTowards::Awake() { origSpeed = moveSpeed; }

// Switching the component on again does not resume the trip; a new MoveTo is needed.
void MoveTowards::OnDisable() { moving = false; }

void MoveTowards::MoveTo(engine::Vec3 dest, float speed) {
    destination = dest;
    moveSpeed = speed;
    moving = true;
}

void MoveTowards::MoveTo(engine::GameObject* dest) {
    if (!dest) {
        engine::LogWarning(engine::Str("MoveTowards on \"", gameObject().path(), "\" was given no destination"));
        return;
    }
    // The position is copied once, so the mover does not follow an object that moves afterwards.
    destination = dest->transform().position();
    moving = true;
}

void MoveTowards::Update() {
    if (!moving) return;
    engine::Transform& t = transform();
    const engine::Vec3 p = engine::math::MoveTowards(t.position(), destination, engine::Time::DeltaTime() * moveSpeed);
    t.SetPosition(p);
    // Tested after the step, and the object stays where it stopped instead of snapping to the
    // destination. The comparison is strict, so necessaryDist must be above 0 for the trip to end.
    if (glm::distance(p, destination) < necessaryDist) {
        moving = false;
        moveSpeed = origSpeed;
    }
}

// MaterialOffsetSpeed.

void MaterialOffsetSpeed::Describe(engine::TypeBuilder<MaterialOffsetSpeed>& b) {
    ENGINE_FIELD(b, WhichMaterial);
    ENGINE_FIELD(b, scrollSpeed);
}

void MaterialOffsetSpeed::Start() { rend_ = GetComponent<engine::Renderer>(); }

void MaterialOffsetSpeed::Update() {
    // Game time stands still while paused, so the offset would not change.
    if (engine::Time::TimeScale() == 0) return;
    engine::Renderer* r = rend_.get();
    const size_t count = r ? r->sharedMaterials().size() : 0;
    // The negative test comes before the cast to an unsigned type. A missing renderer counts as
    // zero materials and ends up here too, and reported_ limits the error to one entry.
    if (WhichMaterial < 0 || size_t(WhichMaterial) >= count) {
        if (!reported_)
            engine::LogError(engine::Str("MaterialOffsetSpeed on \"", gameObject().path(), "\" has no material number ", WhichMaterial));
        reported_ = true;
        return;
    }
    // Once the instance exists it is the renderer's material in that slot; no list is made per frame.
    const size_t i = size_t(WhichMaterial);
    engine::Material* m = r->hasInstance(i) ? r->sharedMaterials()[i].get() : r->materials()[i];
    // The offset comes from total game time, not a running sum, so changing scrollSpeed makes the
    // texture jump: at 10 seconds, going from 0.5 to 0.6 moves it from 5 to 6.
    if (m) m->SetTextureOffset("_MainTex", {engine::Time::GameTime() * scrollSpeed, 0});
}

}  // namespace game
