// The input module's frame step and its static facades.
#include "engine/input/input_module.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "src/input/input_recording.h"
#include "src/input/sdl_input.h"

namespace engine {

InputModule::InputModule(Options options) {
    if (options.backend == BackendKind::Sdl) {
        backend_ = std::make_unique<SdlInputBackend>(sdlEvents_);
    } else {
        backend_ = std::make_unique<ScriptedInputBackend>();
        scripted_ = true;
    }
    mouseAsTouch_ = options.mouseActsAsTouch;
    // The sink looks up backend_ when called, so the backend must exist before anything can
    // rumble, and the module must stay at one address.
    mapping_.SetRumbleSink([this](int id, float low, float high, float seconds) { backend_->SetRumble(id, low, high, seconds); });
    if (!options.axesPath.empty()) axes_.LoadFile(options.axesPath);
    if (!options.configPath.empty()) {
        InputConfig config;
        LoadInputConfig(options.configPath, config);
        mapping_.SetConfig(std::move(config));
    }
}

InputModule::~InputModule() = default;

ScriptedInputBackend* InputModule::scripted() { return scripted_ ? static_cast<ScriptedInputBackend*>(backend_.get()) : nullptr; }

// Fills devices_ from the replay or the backend, derives axes and actions from it, and raises
// touch notifications last, so handlers see this frame's values.
void InputModule::GatherInput(const FrameTime& frame) {
    devices_.BeginFrame();
    if (replay_ && replay_->isOpen()) {
        // The backend still runs (window events, quitting); its input goes nowhere.
        scratch_.BeginFrame();
        backend_->Poll(scratch_);
        // The main loop may have opened this frame already through NextReplayFrameSeconds;
        // stepping again would skip a recorded frame.
        if (!replay_->inFrame()) {
            double ignored = 0;
            replay_->NextFrame(ignored);
        }
        replay_->Apply(devices_);
    } else {
        // The last MouseToTouch left a hidden mouse in devices_. The real one goes back before
        // polling so the backend continues from it, and its per-frame parts are cleared by hand
        // because devices_.BeginFrame did not reach it.
        if (mouseAsTouch_) {
            realMouse_.buttons.BeginFrame();
            realMouse_.delta = realMouse_.wheel = Vec2(0);
            devices_.mouse = realMouse_;
        }
        backend_->Poll(devices_);
        if (mouseAsTouch_) MouseToTouch();
    }
    // Written after MouseToTouch, so the recording holds the touches it made; the replay branch
    // therefore does no conversion.
    if (recorder_) recorder_->WriteDevices(frame.realDeltaTime, devices_);
    axes_.Update(devices_, frame.unscaledDeltaTime);
    mapping_.Update(devices_, frame.unscaledDeltaTime, frame.unscaledTime);
    if (recorder_) recorder_->WriteActions(mapping_);
    if (replay_ && replay_->inFrame()) {
        replay_->Check(mapping_);
        replay_->EndFrame();  // used once: the next comes from the main loop or the next gather
    }

    // Touch notifications, in finger order; handlers may not change the device state.
    for (const Touch& t : devices_.touches) {
        // A new touch raises both fingerDown_ and fingerUpdate_; an ended or canceled one raises
        // fingerUp_ alone. Calls that write devices_, such as SetMouseActsAsTouch or StartReplay,
        // do not belong in a handler.
        if (t.phase == TouchPhase::Began) fingerDown_.Invoke(t);
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) fingerUpdate_.Invoke(t);
        else fingerUp_.Invoke(t);
    }
}

void InputModule::FixedStep(float) {
    axes_.EndFixedStep();
    mapping_.EndFixedStep();
}

void InputModule::SetMouseActsAsTouch(bool on) {
    if (on == mouseAsTouch_) return;
    mouseAsTouch_ = on;
    // GatherInput restores the mouse from realMouse_, so it needs a current copy before the next
    // frame.
    if (on) {
        realMouse_ = devices_.mouse;
    } else {
        devices_.mouse = realMouse_;
        if (Touch* t = mouseFinger_ >= 0 ? devices_.FindTouch(mouseFinger_) : nullptr) t->phase = TouchPhase::Canceled;
        mouseFinger_ = -1;
        fingerLiftPending_ = false;
    }
}

// While the left button is held the mouse is a finger; the mouse itself then reads as absent.
void InputModule::MouseToTouch() {
    realMouse_ = devices_.mouse;
    const size_t left = size_t(MouseButton::Left);
    const MouseState& m = realMouse_;
    // There are two reasons to lift: the button is up, or the last click began and ended within
    // one poll. The lift comes before the press test, so a pending finger can end and a new one
    // begin in the same frame.
    if (fingerLiftPending_ || (mouseFinger_ >= 0 && !m.buttons.held[left])) {
        if (Touch* t = devices_.FindTouch(mouseFinger_)) {
            t->deltaPosition += m.position - t->position;
            t->position = m.position;
            t->phase = TouchPhase::Ended;
        }
        mouseFinger_ = -1;
        fingerLiftPending_ = false;
    } else if (mouseFinger_ >= 0) {
        if (Touch* t = devices_.FindTouch(mouseFinger_); t && t->position != m.position) {
            t->deltaPosition += m.position - t->position;
            t->position = m.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
    }
    if (mouseFinger_ < 0 && m.buttons.pressed[left]) {
        // Takes the lowest id not in the list, which can also hold touches from the backend. A
        // finger ended above is still listed: if 0 has just ended, the new one gets 1.
        int id = 0;
        while (std::any_of(devices_.touches.begin(), devices_.touches.end(), [id](const Touch& t) { return t.fingerId == id; })) ++id;
        devices_.touches.push_back({id, m.position, {0, 0}, TouchPhase::Began});
        mouseFinger_ = id;
        // A click within one frame lifts the finger in the next.
        fingerLiftPending_ = !m.buttons.held[left];
    }
    // Done on each call, button held or not, so ReadDevices gives the mouse controller no motion
    // or buttons. The position is kept for MousePosition.
    MouseState hidden;
    hidden.present = false;
    hidden.position = m.position;
    devices_.mouse = hidden;
}

// The file is opened before the member is replaced, so a failed start leaves a running recording
// in place.
bool InputModule::StartRecording(const std::string& path, std::optional<uint32_t> seed) {
    auto r = std::make_unique<InputRecorder>();
    if (!r->Open(path, seed)) return false;
    recorder_ = std::move(r);
    return true;
}

void InputModule::StopRecording() { recorder_.reset(); }
bool InputModule::recording() const { return recorder_ != nullptr; }

bool InputModule::StartReplay(const std::string& path) {
    auto r = std::make_unique<InputReplay>();
    if (!r->Open(path)) return false;
    replay_ = std::move(r);
    // Keys or touches held live would otherwise linger into the replayed frames.
    devices_ = DeviceState{};
    return true;
}

bool InputModule::replaying() const { return replay_ && replay_->isOpen(); }
std::optional<uint32_t> InputModule::replaySeed() const { return replay_ ? replay_->seed() : std::nullopt; }

// Opens the next recorded frame and yields its time; GatherInput then applies that same frame.
// Returns false when there is no replay.
bool InputModule::NextReplayFrameSeconds(double& seconds) { return replay_ && replay_->NextFrame(seconds); }

void InputModule::SetCursorLockState(CursorLockMode mode) {
    if (mode == cursorLock_) return;
    cursorLock_ = mode;
    ApplyCursor();
}

void InputModule::SetCursorVisible(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    ApplyCursor();
}

void InputModule::ApplyCursor() { backend_->ApplyCursor(cursorLock_, cursorVisible_); }

// Facades.

InputModule* Input::Module() { return Engine::HasCurrent() ? Engine::Current().Get<InputModule>() : nullptr; }

// Null when Module() finds none; the facades below then give neutral results such as zero, false
// or null.
InputMapping* Input::Mapping() {
    InputModule* m = Module();
    return m ? &m->mapping() : nullptr;
}

InputPlayer* Input::GetPlayer(int id) {
    InputMapping* m = Mapping();
    return m ? m->GetPlayer(id) : nullptr;
}

namespace {
// The key, mouse and touch queries read devices_, not the mapping's controllers, so player
// assignments and maps do not affect them.
const DeviceState* Devices() {
    InputModule* m = Input::Module();
    return m ? &m->devices() : nullptr;
}
}  // namespace

// The key is checked before indexing, so None or a value from Count up reads as not held.
bool Input::GetKey(Key key) {
    auto* d = Devices();
    return d && key != Key::None && key < Key::Count && d->keyboard.keys.held[size_t(key)];
}
bool Input::GetKeyDown(Key key) {
    auto* d = Devices();
    return d && key != Key::None && key < Key::Count && d->keyboard.keys.pressed[size_t(key)];
}
bool Input::GetKeyUp(Key key) {
    auto* d = Devices();
    return d && key != Key::None && key < Key::Count && d->keyboard.keys.released[size_t(key)];
}
bool Input::GetMouseButton(MouseButton b) {
    auto* d = Devices();
    return d && b < MouseButton::Count && d->mouse.buttons.held[size_t(b)];
}
bool Input::GetMouseButtonDown(MouseButton b) {
    auto* d = Devices();
    return d && b < MouseButton::Count && d->mouse.buttons.pressed[size_t(b)];
}
bool Input::GetMouseButtonUp(MouseButton b) {
    auto* d = Devices();
    return d && b < MouseButton::Count && d->mouse.buttons.released[size_t(b)];
}
Vec2 Input::MousePosition() {
    auto* d = Devices();
    return d ? d->mouse.position : Vec2(0, 0);
}
Vec2 Input::MouseDelta() {
    auto* d = Devices();
    return d ? d->mouse.delta : Vec2(0, 0);
}
Vec2 Input::MouseScrollDelta() {
    auto* d = Devices();
    return d ? d->mouse.wheel : Vec2(0, 0);
}
bool Input::MousePresent() {
    auto* d = Devices();
    return d && d->mouse.present;
}

// Named axes and buttons come from axes_, a separate path from the mapping's player actions.
float Input::GetAxis(std::string_view name) {
    InputModule* m = Module();
    return m ? m->axes().GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    InputModule* m = Module();
    return m ? m->axes().GetAxisRaw(name) : 0.0f;
}
float Input::GetAxisWithoutMovement(std::string_view name) {
    InputModule* m = Module();
    return m ? m->axes().GetAxisWithoutMovement(name) : 0.0f;
}
float Input::GetAxisMovement(std::string_view name) {
    InputModule* m = Module();
    return m ? m->axes().GetAxisMovement(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    InputModule* m = Module();
    return m && m->axes().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    InputModule* m = Module();
    return m && m->axes().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    InputModule* m = Module();
    return m && m->axes().GetButtonUp(name);
}

int Input::TouchCount() {
    auto* d = Devices();
    return d ? int(d->touches.size()) : 0;
}
// The index is a position in this frame's touch list, not a finger id. Out of range, it logs an
// error and returns a default Touch.
Touch Input::GetTouch(int index) {
    auto* d = Devices();
    if (!d || index < 0 || index >= int(d->touches.size())) {
        LogError(Str("Input::GetTouch: no touch ", index));
        return {};
    }
    return d->touches[size_t(index)];
}
float Input::ScreenDpi() {
    auto* d = Devices();
    return d ? d->screenDpi : 160.0f;
}

CursorLockMode Cursor::LockState() {
    InputModule* m = Input::Module();
    return m ? m->cursorLockState() : CursorLockMode::None;
}
void Cursor::SetLockState(CursorLockMode mode) {
    if (InputModule* m = Input::Module()) m->SetCursorLockState(mode);
}
// With no module the cursor reports itself visible and unlocked, and the setters do nothing.
bool Cursor::Visible() {
    InputModule* m = Input::Module();
    return m ? m->cursorVisible() : true;
}
void Cursor::SetVisible(bool visible) {
    if (InputModule* m = Input::Module()) m->SetCursorVisible(visible);
}

}  // namespace engine
