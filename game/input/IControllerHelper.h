// An optional helper the controller manager asks whether rumble is allowed.
#pragma once

namespace game {

class IControllerHelper {
public:
    virtual ~IControllerHelper() = default;
    virtual bool CanRumble() const = 0;
    virtual void SetCanRumble(bool value) = 0;
};

}  // namespace game
