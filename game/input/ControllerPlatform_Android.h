// The Android back-end: gamepads and the on-screen touch controller drive both players; the last used
// controller is the first gamepad, or the touch controller when there is none.
#pragma once

#include "game/input/ControllerPlatform.h"

namespace game {

class ControllerPlatform_Android : public ControllerPlatform {
public:
    ControllerVersion LastControllerVersion() override { return GetVersion(_lastUsedController.get()); }
    void InitializeForPlatform() override;
    ControllerVersion GetVersion(const engine::Controller* controller) override;
    void OnControllerConnected(const engine::ControllerStatusChangedEventArgs& args) override;
    void OnControllerDisconnected(const engine::ControllerStatusChangedEventArgs& args) override;
    void Rumble(float amount, float duration, int motor) override;

    void FindDefaultController();
    // The touch controller (the library's first custom controller), the fallback without gamepads.
    const std::shared_ptr<engine::Controller>& touchController() const { return _touchController; }

private:
    std::shared_ptr<engine::Controller> _touchController;
};

}  // namespace game
