// Pivot billboards: a pivot with a trigger turns its drawing to the player, leaves the drawing standing
// still while the player is inside, and swings it back to its authored pose as the player walks away.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class DynamicBillboardBase : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> BillboardTarget;  // the drawing, normally a child of the pivot
    engine::Ref<engine::GameObject> Player;
    engine::Quat StartRotation{1, 0, 0, 0};
    engine::Quat TriggerRotation{1, 0, 0, 0};
    float MaxDistance = 10;
    float EndDistance = 0;
    float UpdateDistance = 0;
    float LerpFloat = 0;
    float LastFrameLerp = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;
    // The pivot's rotation once it has looked at the player.
    virtual engine::Vec3 PivotAngles(const engine::Vec3& lookedAt) const = 0;
    template <class T>
    static void DescribeCommon(engine::TypeBuilder<T>& t);

private:
    engine::Routine Rotate();
    engine::Routine ResetRotation();
};

// Keeps the pivot's pitch and yaw and takes off the player's roll.
class DynamicPositionBillboard : public DynamicBillboardBase {
public:
    static void Describe(engine::TypeBuilder<DynamicPositionBillboard>& t) { DescribeCommon(t); }

protected:
    engine::Vec3 PivotAngles(const engine::Vec3& lookedAt) const override;
};

// Turns the pivot about the vertical only.
class DynamicBillboardMontagnetta : public DynamicBillboardBase {
public:
    static void Describe(engine::TypeBuilder<DynamicBillboardMontagnetta>& t) { DescribeCommon(t); }

protected:
    engine::Vec3 PivotAngles(const engine::Vec3& lookedAt) const override;
};

template <class T>
void DynamicBillboardBase::DescribeCommon(engine::TypeBuilder<T>& t) {
    ENGINE_FIELD(t, BillboardTarget);
    ENGINE_FIELD(t, Player);
    ENGINE_FIELD(t, StartRotation);
    ENGINE_FIELD(t, TriggerRotation);
    ENGINE_FIELD(t, MaxDistance);
    ENGINE_FIELD(t, EndDistance);
    ENGINE_FIELD(t, UpdateDistance);
    ENGINE_FIELD(t, LerpFloat);
    ENGINE_FIELD(t, LastFrameLerp);
}

}  // namespace game
