// Hit feedback on an interface element: shakes it on every hit and switches an overlay on and off in
// step with the red flash of a lost item.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class InventoryManager;

class CameraShake : public engine::Behaviour {
public:
    float duration = 0.5f;     // seconds of one shake
    float strength = 10;       // in anchored-position units
    int vibrato = 10;          // oscillations of one shake
    float rand = 90;           // randomness of the direction, degrees
    engine::Ref<engine::Component> _hit;  // enabled exactly while the red flash is on
    engine::Vec2 _startPosition{0, 0};    // the element's anchored position when created
    bool _isShaking = false;
    float _lastBlink = 0;

    // Restarts the shake from the recorded position.
    void Shake();
    // Enables or disables _hit.
    void Blink(bool on);

    static void Describe(engine::TypeBuilder<CameraShake>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    engine::Ref<InventoryManager> inventory_;
    int shakeToken_ = 0;
    int blinkToken_ = 0;
};

}  // namespace game
