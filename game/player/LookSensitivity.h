// Look components that follow the sensitivity option implement this.
#pragma once

namespace game {
class ILookSensitivity {
public:
    virtual ~ILookSensitivity() = default;
    virtual void SetSensitivity(float sensitivity) = 0;
};
}  // namespace game
