// The input module's frame step and its static facades.
#include "engine/input/input_module.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "src/input/sdl_input.h"

namespace engine {

InputModule::InputModule(Options options) {
    if (options.backend == BackendKind::Sdl) {
        backend_ = std::make_unique<SdlInputBackend>(sdlEvents_);
    } else {
        backend_ = std::make_unique<ScriptedInputBackend>();
        scripted_ = true;
    }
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

void InputModule::GatherInput(const FrameTime& frame) {
    devices_.BeginFrame();
    backend_->Poll(devices_);
    axes_.Update(devices_, frame.unscaledDeltaTime);
    mapping_.Update(devices_, frame.unscaledDeltaTime, frame.unscaledTime);

    // Touch notifications, in finger order; handlers may not change the device state.
    for (const Touch& t : devices_.touches) {
        if (t.phase == TouchPhase::Began) fingerDown_.Invoke(t);
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) fingerUpdate_.Invoke(t);
        else fingerUp_.Invoke(t);
    }
}

void InputModule::FixedStep(float) {
    axes_.EndFixedStep();
    mapping_.EndFixedStep();
}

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

InputMapping* Input::Mapping() {
    InputModule* m = Module();
    return m ? &m->mapping() : nullptr;
}

InputPlayer* Input::GetPlayer(int id) {
    InputMapping* m = Mapping();
    return m ? m->GetPlayer(id) : nullptr;
}

namespace {
const DeviceState* Devices() {
    InputModule* m = Input::Module();
    return m ? &m->devices() : nullptr;
}
}  // namespace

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
bool Cursor::Visible() {
    InputModule* m = Input::Module();
    return m ? m->cursorVisible() : true;
}
void Cursor::SetVisible(bool visible) {
    if (InputModule* m = Input::Module()) m->SetCursorVisible(visible);
}

}  // namespace engine
