// The input module: gathers device input at the start of each frame, steps the named axes and the
// input-mapping layer, and keeps the cursor state.
//
// Frame order inside GatherInput: devices (backend poll, or the recording being replayed; the mouse
// turned into a finger when asked) → the recording being written → named axes → mapping (connections,
// device values, custom controllers, last active controller, player actions) → touch notifications.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/engine.h"
#include "engine/input/backend.h"
#include "engine/input/input_mapping.h"
#include "engine/input/named_axes.h"

union SDL_Event;

namespace engine {

class ScriptedInputBackend;
class InputRecorder;
class InputReplay;

class InputModule final : public Module {
public:
    enum class BackendKind { Sdl, Scripted };
    struct Options {
        BackendKind backend = BackendKind::Scripted;
        std::string configPath = "input/input.json";   // under the assets directory
        std::string axesPath = "input/axes.json";
        bool mouseActsAsTouch = false;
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

    // The mouse as one finger (to try touch controls on a desktop): while the left button is held it is
    // a touch at the pointer, and the mouse itself reads as absent.
    void SetMouseActsAsTouch(bool on);
    bool mouseActsAsTouch() const { return mouseAsTouch_; }

    // Recording: every frame's device input and duration, and the players' action values, go to a file
    // (see src/input/input_recording.h for the format). False, with an error line, when it cannot be
    // written. A seed given is stored with the input, so that the replay can draw the same random numbers.
    bool StartRecording(const std::string& path, std::optional<uint32_t> seed = std::nullopt);
    void StopRecording();
    bool recording() const;
    // Replay: the devices read the recording instead of the backend (which is still polled, for the
    // window's own events). The main loop runs each frame for the recorded duration:
    //   double dt; while (input->NextReplayFrameSeconds(dt)) engine.Frame(dt);
    bool StartReplay(const std::string& path);
    bool replaying() const;
    // The random seed stored in the recording being replayed, when it has one.
    std::optional<uint32_t> replaySeed() const;
    // Moves the replay to its next frame; false once the recording has run out.
    bool NextReplayFrameSeconds(double& seconds);

    CursorLockMode cursorLockState() const { return cursorLock_; }
    bool cursorVisible() const { return cursorVisible_; }
    void SetCursorLockState(CursorLockMode mode);
    void SetCursorVisible(bool visible);

private:
    void ApplyCursor();
    void MouseToTouch();
    std::unique_ptr<InputBackend> backend_;
    bool scripted_ = false;
    DeviceState devices_;
    NamedAxes axes_;
    InputMapping mapping_;
    Event<const SDL_Event&> sdlEvents_;
    Event<const Touch&> fingerDown_, fingerUpdate_, fingerUp_;
    CursorLockMode cursorLock_ = CursorLockMode::None;
    bool cursorVisible_ = true;
    bool mouseAsTouch_ = false;
    MouseState realMouse_;       // the mouse as the backend keeps it, while it acts as a finger
    int mouseFinger_ = -1;       // the finger it is, while held
    bool fingerLiftPending_ = false;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<InputReplay> replay_;
    DeviceState scratch_;        // what the backend delivers while a replay stands in for it
};

}  // namespace engine
