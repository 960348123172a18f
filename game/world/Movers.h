// Things that keep moving: ping-pong along axes, moving towards a destination, scrolling a texture.
#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

// Moves its local position back and forth on the flagged axes, eased at both ends; Speed units of
// game time per sweep (one full back-and-forth every 2 / Speed seconds).
class PingPongMovement : public engine::Behaviour {
public:
    bool X = false, Y = false, Z = false;
    float XRange = 1, YRange = 1, ZRange = 1;
    bool PingPongFromActualPosition = false;  // [current, current + range] instead of centred on it
    float Speed = 5;
    float XRangeMin = 0, XRangeMax = 0, YRangeMin = 0, YRangeMax = 0, ZRangeMin = 0, ZRangeMax = 0;
    float UpdateX = 0, UpdateY = 0, UpdateZ = 0;

    void Update() override;
    static void Describe(engine::TypeBuilder<PingPongMovement>& t);

protected:
    void Start() override;

private:
    double startTime_ = 0;
};

// Moves its world position straight towards destination at moveSpeed while moving; stops (restoring
// the speed it had when created) once closer than necessaryDist.
class MoveTowards : public engine::Behaviour {
public:
    engine::Vec3 destination{0};
    float moveSpeed = 1;
    float origSpeed = 1;
    float necessaryDist = 1;
    bool moving = false;

    void MoveTo(engine::Vec3 dest, float speed);
    // The object's position now becomes the destination; the speed is unchanged.
    void MoveTo(engine::GameObject* dest);

    void Update() override;
    static void Describe(engine::TypeBuilder<MoveTowards>& t);

protected:
    void Awake() override;
    void OnDisable() override;
};

// Scrolls "_MainTex" of one of its renderer's own materials along x: offset = game time × scrollSpeed.
class MaterialOffsetSpeed : public engine::Behaviour {
public:
    int WhichMaterial = 0;
    float scrollSpeed = 0.5f;

    void Update() override;
    static void Describe(engine::TypeBuilder<MaterialOffsetSpeed>& t);

protected:
    void Start() override;

private:
    engine::Ref<engine::Renderer> rend_;
    bool reported_ = false;
};

}  // namespace game
