// The touch controls of the Android configuration: a finger landing on the left 40 % of the screen
// drives the stick, one landing on the rest turns the view by its movement, and the back key pauses.
// The values go to the game player's touch controller, which the input maps read like a gamepad:
// axis 0 / 2 the stick's x / y, axis 1 / 3 the look's x / y, button 6 the pause pulse. Off Android the
// component stays idle (the keyboard's Escape pauses there by itself).
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/input/devices.h"
#include "engine/scene/component.h"
#include "game/input/MobileStick.h"

namespace engine {
class Controller;
}

namespace game {

class MobileCustomController : public engine::Behaviour {
public:
    static constexpr int NO_TOUCH = -10;
    static constexpr float MARGIN = 0;
    static constexpr float kStickSide = 0.4f;   // the stick's share of the screen width, from the left
    static constexpr float kStickDeadZone = 0.15f;  // of the knob's travel, as for gamepad sticks
    static constexpr int kStickXAxis = 0, kLookXAxis = 1, kStickYAxis = 2, kLookYAxis = 3, kPauseButton = 6;

    engine::Ref<MobileStick> _leftStick;
    float deltaScaler = 1;   // the look's sensitivity to the right thumb

    int _leftStickProcessed = NO_TOUCH;
    int _rightStickProcessed = NO_TOUCH;
    engine::Vec2 _scaleCoefficent{1, 1};      // screen pixels per canvas unit
    engine::Vec2 _referenceResolution{0, 0};  // the canvas size the scaler lays out
    std::shared_ptr<engine::Controller> _cc;
    bool _pause = false;
    engine::Vec2 _delta{0, 0};

    void OnFingerDown(const engine::Touch& touch);
    void OnFingerUpdate(const engine::Touch& touch);
    void OnFingerUp(const engine::Touch& touch);
    // Writes the stick, the look and the pause pulse to the touch controller.
    void OnInputSourcesUpdated();

    static void Describe(engine::TypeBuilder<MobileCustomController>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int downToken_ = -1, updateToken_ = -1, upToken_ = -1, sourcesToken_ = -1;
};

}  // namespace game
