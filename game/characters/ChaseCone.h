// A sight cone that also runs the chase: while it sees a target it keeps sending its owner there; when
// it loses it, it goes to the last sighting, searches around it with a growing radius, and after about
// eight seconds gives up.
#pragma once

#include "engine/core/math.h"
#include "game/characters/SightCone.h"

namespace game {

class ChaseCone : public SightCone {
public:
    static constexpr float kSearchDelay = 0.2f;  // between searches while idle
    static constexpr float kChaseDelay = 0.1f;   // between chase steps near the last sighting

    engine::Vec3 lastKnownPos{0, 0, 0};  // the last sighting, or the current search point
    bool Chasing = false;
    float t = 0;                          // chase steps since the target was last seen

    template <class T>
    static void DescribeChase(engine::TypeBuilder<T>& t) {
        DescribeSight(t);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Whether the first search runs at once rather than after the first delay.
    virtual bool SearchAtOnce() const { return false; }
    // The owner is sent towards a point (each chase step).
    virtual void ChaseTowards(const engine::Vec3& destination) = 0;
    // The chase begins, and when it has been given up.
    virtual void ChaseBegan() {}
    virtual void ChaseGivenUp() = 0;

    // Stops searching and chasing and forgets the state.
    void ResetChase();

private:
    engine::Routine FindTargetsWithDelay();
    engine::Routine FollowPlayer();
    engine::Vec3 SearchPointNear() const;
};

}  // namespace game
