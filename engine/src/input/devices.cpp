// Per-frame bookkeeping of the device state.
#include "engine/input/devices.h"

#include <algorithm>

namespace engine {

// Finds gamepads and touches by id, and readies the device state for a new frame by clearing
// per-frame movement and dropping finished touches.
GamepadState* DeviceState::FindGamepad(int id) {
    for (auto& g : gamepads)
        if (g.id == id) return &g;
    return nullptr;
}

const GamepadState* DeviceState::FindGamepad(int id) const { return const_cast<DeviceState*>(this)->FindGamepad(id); }

Touch* DeviceState::FindTouch(int fingerId) {
    // Finished touches are passed over, so a reused finger id does not find the old touch.
    for (auto& t : touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void DeviceState::BeginFrame() {
    keyboard.keys.BeginFrame();
    mouse.buttons.BeginFrame();
    mouse.delta = {0, 0};
    mouse.wheel = {0, 0};
    for (auto& g : gamepads) g.buttons.BeginFrame();
    // A finished touch stays listed until this point, so its last phase can be seen for one frame.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

}  // namespace engine
