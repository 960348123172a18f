// The desktop back-end: every controller drives both players; the last used controller follows what the
// player touches, and the cursor follows the last used controller.
#pragma once

#include "game/input/ControllerPlatform.h"

namespace game {

class ControllerPlatform_Default : public ControllerPlatform {
public:
    ControllerVersion LastControllerVersion() override { return GetVersion(_lastUsedController.get()); }
    void InitializeForPlatform() override;
    ControllerVersion GetVersion(const engine::Controller* controller) override;
    void OnControllerConnected(const engine::ControllerStatusChangedEventArgs& args) override;
    void OnControllerDisconnected(const engine::ControllerStatusChangedEventArgs& args) override;

protected:
    void Update() override;
};

}  // namespace game
