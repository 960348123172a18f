// The monster's sight cone: the chasing cone with a visible colour change, searching at once when
// switched on, steering the monster and sending it back to its destination when it gives up.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/characters/ChaseCone.h"

namespace game {

// What the monster offers its sight cone.
class IMonsterChase {
public:
    virtual ~IMonsterChase() = default;
    // Heads for a point (when its agent is on).
    virtual void FollowPlayer(const engine::Vec3& position) = 0;
    // Heads for its current destination again.
    virtual void ResumeDestination() = 0;
};

class LineOfSightMostro : public ChaseCone {
public:
    engine::Ref<IMonsterChase> Mostro;          // found among the parents when not set
    engine::Ref<engine::MeshRenderer> _meshR;   // the visible cone
    std::shared_ptr<engine::Material> seenMaterial;
    std::shared_ptr<engine::Material> unseenMaterial;

    // The cone renderer's material.
    void SetMaterial(const std::shared_ptr<engine::Material>& material);

    static void Describe(engine::TypeBuilder<LineOfSightMostro>& t);

protected:
    void Awake() override;
    bool SearchAtOnce() const override { return true; }
    void ChaseTowards(const engine::Vec3& destination) override;
    void ChaseBegan() override { SetMaterial(seenMaterial); }
    void ChaseGivenUp() override;
};

}  // namespace game
