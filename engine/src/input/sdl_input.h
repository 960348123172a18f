// Internal: the SDL input backend (keyboard, mouse, game controllers with rumble, touch).
#pragma once

#include <SDL.h>

#include <map>

#include "engine/core/event.h"
#include "engine/input/backend.h"

namespace engine {

// Keeps the links between SDL's devices and the engine's device state, along with the cursor
// settings waiting to be applied.
class SdlInputBackend final : public InputBackend {
public:
    explicit SdlInputBackend(Event<const SDL_Event&>& events);
    ~SdlInputBackend() override;

    void Poll(DeviceState& state) override;
    void SetRumble(int gamepadId, float low, float high, float seconds) override;
    void ApplyCursor(CursorLockMode mode, bool visible) override;

private:
    void Handle(const SDL_Event& e, DeviceState& state);
    void OpenController(int deviceIndex, DeviceState& state);
    void CloseController(SDL_JoystickID id, DeviceState& state);
    bool PushCursor();

    // Held by reference, so the event must outlive this backend.
    Event<const SDL_Event&>& events_;
    bool initialized_ = false;
    // Open handles owned by this object, keyed by instance id.
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    // SDL finger id to touch index, for fingers now down.
    std::map<SDL_FingerID, int> fingers_;
    CursorLockMode lock_ = CursorLockMode::None;
    bool visible_ = true;
    // True while Poll still has to send lock_ and visible_.
    bool cursorPending_ = false;
    bool dpiKnown_ = false;
};

}  // namespace engine
