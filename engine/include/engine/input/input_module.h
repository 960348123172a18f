// The input module: gathers device input at the start of each frame, steps the named axes and the
// input-mapping layer, and keeps the cursor state.
//
// Frame order inside GatherInput: devices (backend poll) → named axes → mapping (connections, device
// values, custom controllers, last active controller, player actions) → touch notifications.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/engine.h"
#include "engine/input/backend.h"
#include "engine/input/input_mapping.h"
#include "engine/input/named_axes.h"

union SDL_Event;

namespace engine {

class ScriptedInputBackend;

class InputModule final : public Module {
public:
    enum class BackendKind { Sdl, Scripted };
    struct Options {
        BackendKind backend = BackendKind::Scripted;
        std::string configPath = "input/input.json";   // under the assets directory
        std::string axesPath = "input/axes.json";
    };

    explicit InputModule(Options options);
    InputModule() : InputModule(Options{}) {}
    ~InputModule() override;

    void GatherInput(const FrameTime& frame) override;
    void FixedStep(float dt) override;

    InputBackend& backend() { return *backend_; }
    ScriptedInputBackend* scripted();   // null unless the scripted backend is in use
    const DeviceState& devices() const { return devices_; }
    NamedAxes& axes() { return axes_; }
    InputMapping& mapping() { return mapping_; }

    // Every SDL event of the frame, as polled (the window and interface modules subscribe).
    Event<const SDL_Event&>& sdlEvents() { return sdlEvents_; }
    // Fingers: down once, update every frame while down (and on the frame it goes down), up once.
    Event<const Touch&>& fingerDown() { return fingerDown_; }
    Event<const Touch&>& fingerUpdate() { return fingerUpdate_; }
    Event<const Touch&>& fingerUp() { return fingerUp_; }

    CursorLockMode cursorLockState() const { return cursorLock_; }
    bool cursorVisible() const { return cursorVisible_; }
    void SetCursorLockState(CursorLockMode mode);
    void SetCursorVisible(bool visible);

private:
    void ApplyCursor();
    std::unique_ptr<InputBackend> backend_;
    bool scripted_ = false;
    DeviceState devices_;
    NamedAxes axes_;
    InputMapping mapping_;
    Event<const SDL_Event&> sdlEvents_;
    Event<const Touch&> fingerDown_, fingerUpdate_, fingerUp_;
    CursorLockMode cursorLock_ = CursorLockMode::None;
    bool cursorVisible_ = true;
};

}  // namespace engine
