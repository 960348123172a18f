// The scripted backend: a queue of device changes applied in the next input phase.
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Turns scripted calls into closures queued in pending_; the device state changes only when Poll
// runs them, in call order. A press and a release queued before the same Poll are therefore both
// applied within it. Gamepad and touch changes look up their target by id when they run, so they
// see the effect of earlier entries. Rumble and cursor requests go the other way: they are
// recorded in members at once and never enter the queue.
void ScriptedInputBackend::PressKey(Key key) {
    pending_.push_back([key](DeviceState& s) { s.keyboard.keys.Press(size_t(key)); });
}
void ScriptedInputBackend::ReleaseKey(Key key) {
    pending_.push_back([key](DeviceState& s) { s.keyboard.keys.Release(size_t(key)); });
}
// The delta is worked out when the change runs, against the position left by earlier entries, and
// must be added before that position is overwritten. From (0, 0), moves to (10, 0) and then (10,
// 5) in one Poll give a delta of (10, 5).
void ScriptedInputBackend::SetMousePosition(Vec2 position) {
    pending_.push_back([position](DeviceState& s) {
        s.mouse.delta += position - s.mouse.position;
        s.mouse.position = position;
    });
}
void ScriptedInputBackend::MoveMouse(Vec2 delta) {
    pending_.push_back([delta](DeviceState& s) {
        s.mouse.delta += delta;
        s.mouse.position += delta;
    });
}
void ScriptedInputBackend::PressMouseButton(MouseButton b) {
    pending_.push_back([b](DeviceState& s) { s.mouse.buttons.Press(size_t(b)); });
}
void ScriptedInputBackend::ReleaseMouseButton(MouseButton b) {
    pending_.push_back([b](DeviceState& s) { s.mouse.buttons.Release(size_t(b)); });
}
void ScriptedInputBackend::Scroll(Vec2 wheel) {
    pending_.push_back([wheel](DeviceState& s) { s.mouse.wheel += wheel; });
}
void ScriptedInputBackend::SetMousePresent(bool present) {
    pending_.push_back([present](DeviceState& s) { s.mouse.present = present; });
}

// The id is handed out at once, though the pad appears only at the next Poll. Callers can queue
// buttons and axes for it straight away, because the connecting entry runs before theirs.
int ScriptedInputBackend::ConnectGamepad(std::string hardwareName, std::string family, bool canRumble) {
    int id = nextGamepadId_++;
    pending_.push_back([id, name = std::move(hardwareName), family = std::move(family), canRumble](DeviceState& s) {
        GamepadState g;
        g.id = id;
        g.name = name;
        g.family = family;
        g.canRumble = canRumble;
        s.gamepads.push_back(std::move(g));
    });
    return id;
}
// Later entries for this id find no pad and do nothing. The counter only goes up, so a reconnected
// pad gets a new id.
void ScriptedInputBackend::DisconnectGamepad(int id) {
    pending_.push_back([id](DeviceState& s) { std::erase_if(s.gamepads, [id](const GamepadState& g) { return g.id == id; }); });
}
void ScriptedInputBackend::SetGamepadAxis(int id, GamepadAxis axis, float value) {
    pending_.push_back([id, axis, value](DeviceState& s) {
        if (auto* g = s.FindGamepad(id)) g->axes[size_t(axis)] = value;
    });
}
void ScriptedInputBackend::PressGamepadButton(int id, GamepadButton b) {
    pending_.push_back([id, b](DeviceState& s) {
        if (auto* g = s.FindGamepad(id)) g->buttons.Press(size_t(b));
    });
}
void ScriptedInputBackend::ReleaseGamepadButton(int id, GamepadButton b) {
    pending_.push_back([id, b](DeviceState& s) {
        if (auto* g = s.FindGamepad(id)) g->buttons.Release(size_t(b));
    });
}

void ScriptedInputBackend::TouchDown(int fingerId, Vec2 position) {
    pending_.push_back([fingerId, position](DeviceState& s) {
        // Checked when the change runs, so an earlier TouchDown in the same queue counts too; the
        // second one is logged and dropped.
        if (s.FindTouch(fingerId)) {
            LogWarning(Str("scripted input: finger ", fingerId, " is already down"));
            return;
        }
        s.touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
    });
}
void ScriptedInputBackend::TouchMove(int fingerId, Vec2 position) {
    pending_.push_back([fingerId, position](DeviceState& s) {
        if (Touch* t = s.FindTouch(fingerId)) {
            t->deltaPosition += position - t->position;
            t->position = position;
            // A touch that began stays Began even if it moves in the same Poll, otherwise readers
            // would miss its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
    });
}
// The touch is only marked Ended and stays in the list, so readers can still see the release.
void ScriptedInputBackend::TouchUp(int fingerId) {
    pending_.push_back([fingerId](DeviceState& s) {
        if (Touch* t = s.FindTouch(fingerId)) t->phase = TouchPhase::Ended;
    });
}

void ScriptedInputBackend::Poll(DeviceState& state) {
    // The queue is moved out before it runs, so a change queued by a running change waits for the
    // next Poll and cannot disturb this loop.
    auto changes = std::move(pending_);
    pending_.clear();
    for (auto& change : changes) change(state);
}

void ScriptedInputBackend::SetRumble(int gamepadId, float low, float high, float seconds) {
    rumble_.push_back({gamepadId, low, high, seconds});
}

void ScriptedInputBackend::ApplyCursor(CursorLockMode mode, bool visible) {
    cursorLock_ = mode;
    cursorVisible_ = visible;
}

}  // namespace engine
