// The SDL input backend: one poll of SDL's event queue per frame, forwarded to subscribers and folded
// into the device state. Positions are turned into window pixels with the origin at the bottom left.
#include "src/input/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Turns SDL's event queue into device state and passes rumble and cursor settings back to SDL.
// Poll drains the queue; each event goes to subscribers first and then to Handle, which uses the
// lookup helpers here to translate SDL codes. Two maps tie SDL's ids to the engine's: open
// controllers by instance id, and fingers by a small touch index. Cursor settings are remembered,
// and Poll retries them until a focused window can take them.
Key KeyOf(SDL_Scancode s) {
    // SDL numbers these runs consecutively, so an offset is enough: SDL_SCANCODE_C is A + 2 and
    // becomes Key::A + 2. This relies on the Key enumerators keeping the same order without gaps.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return Key(int(Key::Keypad1) + (s - SDL_SCANCODE_KP_1));
    switch (s) {
        // Zero needs its own case because SDL places it after 9, not before 1; the keypad zero is
        // the same.
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_KP_0: return Key::Keypad0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the Android back key
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_GRAVE: return Key::BackQuote;
        default: return Key::None;
    }
}

// Gives -1 for a button with no engine counterpart; Handle tests for that before using the result
// as an index.
int MouseButtonOf(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return int(MouseButton::Left);
        case SDL_BUTTON_RIGHT: return int(MouseButton::Right);
        case SDL_BUTTON_MIDDLE: return int(MouseButton::Middle);
        case SDL_BUTTON_X1: return int(MouseButton::X1);
        case SDL_BUTTON_X2: return int(MouseButton::X2);
        default: return -1;
    }
}

// Face buttons are named by position, so SDL's A is South and its Y is North. Buttons without a
// case give -1, and Handle ignores them.
int GamepadButtonOf(Uint8 b) {
    switch (SDL_GameControllerButton(b)) {
        case SDL_CONTROLLER_BUTTON_A: return int(GamepadButton::South);
        case SDL_CONTROLLER_BUTTON_B: return int(GamepadButton::East);
        case SDL_CONTROLLER_BUTTON_X: return int(GamepadButton::West);
        case SDL_CONTROLLER_BUTTON_Y: return int(GamepadButton::North);
        case SDL_CONTROLLER_BUTTON_BACK: return int(GamepadButton::Back);
        case SDL_CONTROLLER_BUTTON_GUIDE: return int(GamepadButton::Guide);
        case SDL_CONTROLLER_BUTTON_START: return int(GamepadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return int(GamepadButton::LeftStick);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return int(GamepadButton::RightStick);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return int(GamepadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return int(GamepadButton::RightShoulder);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return int(GamepadButton::DPadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return int(GamepadButton::DPadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return int(GamepadButton::DPadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return int(GamepadButton::DPadRight);
        default: return -1;
    }
}

// The results are string literals, so the pointers stay valid for the whole run. Controller types
// without a case are reported as Generic.
const char* FamilyOf(SDL_GameController* c) {
    switch (SDL_GameControllerGetType(c)) {
        case SDL_CONTROLLER_TYPE_XBOX360: return "Xbox360";
        case SDL_CONTROLLER_TYPE_XBOXONE: return "XboxOne";
        case SDL_CONTROLLER_TYPE_PS3: return "PS3";
        case SDL_CONTROLLER_TYPE_PS4: return "PS4";
        case SDL_CONTROLLER_TYPE_PS5: return "PS5";
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return "SwitchPro";
        default: return "Generic";
    }
}

// Window size in points and in pixels (they differ on high-density screens).
bool WindowSizes(SDL_Window* w, int& pw, int& ph, float& scale) {
    if (!w) return false;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    // A zero width would make the division below fail. On this path pw and ph have already been
    // written, so callers must go by the return value.
    if (ww <= 0 || wh <= 0) return false;
    // Pixels per point, taken from the width alone: 1600 pixels across 800 points gives 2.
    scale = float(pw) / float(ww);
    return true;
}

// Prefers the window with keyboard focus, then the one under the mouse; null when neither exists,
// which callers must handle.
SDL_Window* AnyWindow() {
    if (SDL_Window* w = SDL_GetKeyboardFocus()) return w;
    return SDL_GetMouseFocus();
}

}  // namespace

SdlInputBackend::SdlInputBackend(Event<const SDL_Event&>& events) : events_(events) {
    // Stops SDL from making touch events out of mouse input, which would report one click through
    // both devices.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        LogError(Str("input: SDL game controllers are not available: ", SDL_GetError()));
        // Without controllers the backend falls back to plain events, so keyboard, mouse and touch
        // still work. If this fails too, initialized_ stays false and Poll does nothing.
        initialized_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        if (!initialized_) LogError(Str("input: SDL events are not available: ", SDL_GetError()));
        return;
    }
    initialized_ = true;
}

SdlInputBackend::~SdlInputBackend() {
    // Controllers are closed while their subsystem is still running; after the shutdown below
    // their handles would no longer be valid.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    if (initialized_) SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_GAMECONTROLLER) ? (SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) : SDL_INIT_EVENTS);
}

void SdlInputBackend::Poll(DeviceState& state) {
    if (!initialized_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Subscribers see the raw event before it is folded in, so during the callback the state
        // does not yet include it.
        events_.Invoke(e);
        Handle(e, state);
    }
    // Comes after the loop so that a focus gain handled in this same Poll is answered at once.
    if (cursorPending_) PushCursor();
    // Asked once, as soon as video is up. The flag is set before the query, so a failed query is
    // not repeated and screenDpi keeps the value it had.
    if (!dpiKnown_ && SDL_WasInit(SDL_INIT_VIDEO)) {
        dpiKnown_ = true;
        float dpi = 0;
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) state.screenDpi = dpi;
    }
}

void SdlInputBackend::OpenController(int deviceIndex, DeviceState& state) {
    // A device index only describes the current device list and can shift as pads come and go. The
    // instance id stays with the connection, so it is the key used from here on.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id means SDL could not resolve the index. A pad that is already open is skipped,
    // because a second open would need a second close and would list the pad twice.
    if (id < 0 || controllers_.count(id)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        LogWarning(Str("input: cannot open game controller ", deviceIndex, ": ", SDL_GetError()));
        return;
    }
    controllers_[id] = c;
    GamepadState g;
    g.id = int(id);
    const char* name = SDL_GameControllerName(c);
    // SDL may have no name for the pad and return null, which a std::string cannot be built from.
    g.name = name ? name : "Gamepad";
    g.family = FamilyOf(c);
    g.canRumble = SDL_GameControllerHasRumble(c) == SDL_TRUE;
    state.gamepads.push_back(std::move(g));
    // Reads the name from the list because g has just been moved from.
    Log(Str("input: game controller connected: ", state.gamepads.back().name));
}

// Closes the handle and drops the pad from the device state together, so both lists stay in step.
// An id that was never opened is ignored.
void SdlInputBackend::CloseController(SDL_JoystickID id, DeviceState& state) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    std::erase_if(state.gamepads, [id](const GamepadState& g) { return g.id == int(id); });
}

// Folds one event into the state. Deltas and wheel steps are added, since several events can
// arrive in one Poll, while positions, axes and buttons take the latest value.
void SdlInputBackend::Handle(const SDL_Event& e, DeviceState& state) {
    switch (e.type) {
        case SDL_QUIT:
            if (Engine::HasCurrent()) Engine::Current().Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats sent by the system while a key is held are not new presses.
            if (e.key.repeat) break;
            Key k = KeyOf(e.key.keysym.scancode);
            if (k != Key::None) state.keyboard.keys.Set(size_t(k), e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEMOTION: {
            // SDL also makes mouse events out of touches. Those are skipped here and in the button
            // and wheel cases, as the finger events already carry the input.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            int pw = 0, ph = 0;
            float scale = 1;
            // SDL measures points down from the top, the engine pixels up from the bottom. At
            // scale 2 in a window 1200 pixels high, y = 100 becomes 1200 - 200 = 1000. If the
            // window is unknown, the position stays as it was.
            if (WindowSizes(SDL_GetWindowFromID(e.motion.windowID), pw, ph, scale))
                state.mouse.position = {float(e.motion.x) * scale, float(ph) - float(e.motion.y) * scale};
            // Uses SDL's relative motion, not the difference of positions, so movement still
            // counts when the cursor is locked in place. The y sign is flipped to match the upward
            // axis.
            state.mouse.delta += Vec2(float(e.motion.xrel) * scale, -float(e.motion.yrel) * scale);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MouseButtonOf(e.button.button);
            if (b >= 0) state.mouse.buttons.Set(size_t(b), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped scrolling SDL reports the opposite sign, so it is turned back to give
            // one direction on every system.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state.mouse.wheel += Vec2(e.wheel.preciseX, e.wheel.preciseY) * sign;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event the field holds a device index; for the removal event below the same
            // field holds an instance id.
            OpenController(e.cdevice.which, state);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which, state);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            GamepadState* g = state.FindGamepad(int(e.caxis.which));
            if (!g) break;
            // The raw range is -32768 to 32767, so the lowest value would come out slightly below
            // -1 without the limit.
            float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            switch (SDL_GameControllerAxis(e.caxis.axis)) {
                case SDL_CONTROLLER_AXIS_LEFTX: g->axes[size_t(GamepadAxis::LeftX)] = v; break;
                // SDL's stick y grows downward; it is negated so that pushing up is positive.
                case SDL_CONTROLLER_AXIS_LEFTY: g->axes[size_t(GamepadAxis::LeftY)] = -v; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: g->axes[size_t(GamepadAxis::RightX)] = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: g->axes[size_t(GamepadAxis::RightY)] = -v; break;
                // Triggers run from 0 to 1, so negative readings are cut off.
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: g->axes[size_t(GamepadAxis::LeftTrigger)] = std::max(0.0f, v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: g->axes[size_t(GamepadAxis::RightTrigger)] = std::max(0.0f, v); break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadState* g = state.FindGamepad(int(e.cbutton.which));
            int b = GamepadButtonOf(e.cbutton.button);
            if (g && b >= 0) g->buttons.Set(size_t(b), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A touch event may not name a known window, so the focused one is used instead.
            // Without any usable window the event is dropped, as its position cannot be scaled.
            SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID);
            if (!w) w = AnyWindow();
            int pw = 0, ph = 0;
            float scale = 1;
            if (!WindowSizes(w, pw, ph, scale)) break;
            // SDL gives finger positions as fractions of the window, with y from the top: y = 0.25
            // at 800 pixels high becomes 0.75 * 800 = 600.
            Vec2 pos{e.tfinger.x * float(pw), (1.0f - e.tfinger.y) * float(ph)};
            if (e.type == SDL_FINGERDOWN) {
                if (fingers_.count(e.tfinger.fingerId)) break;
                // Finds the lowest index not in use, so fingers get small numbers in place of
                // SDL's own ids. With 0 and 2 taken, the new finger gets 1.
                int index = 0;
                while (std::any_of(fingers_.begin(), fingers_.end(), [index](auto& f) { return f.second == index; })) ++index;
                fingers_[e.tfinger.fingerId] = index;
                state.touches.push_back({index, pos, {0, 0}, TouchPhase::Began});
                break;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            // A move or release of a finger whose press was not recorded has no touch to update.
            if (it == fingers_.end()) break;
            Touch* t = state.FindTouch(it->second);
            if (t) {
                t->deltaPosition += pos - t->position;
                t->position = pos;
                // The final position is stored before the touch is marked Ended. A touch still in
                // Began keeps that phase when it moves, so its start is not hidden.
                if (e.type == SDL_FINGERUP) t->phase = TouchPhase::Ended;
                else if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            // Frees the index for the next finger that goes down; the touch itself stays in the
            // list as Ended.
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys held while the window loses focus would never see their release.
                state.keyboard.keys.ReleaseAll();
                state.mouse.buttons.ReleaseAll();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                // The request may have been made while no window had focus, or the system may have
                // dropped the settings, so they are sent again at the end of this Poll.
                cursorPending_ = true;
            }
            break;
        default:
            break;
    }
}

void SdlInputBackend::SetRumble(int gamepadId, float low, float high, float seconds) {
    auto it = controllers_.find(SDL_JoystickID(gamepadId));
    if (it == controllers_.end()) return;
    // Maps 0..1 to SDL's 16-bit range, dropping the fraction: 0.5 becomes 32767. Values outside
    // are limited first, as they would not fit the integer.
    auto level = [](float v) { return Uint16(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    // Computed in double and capped at 4.0e9, just under the 32-bit maximum, since converting a
    // larger value is undefined. 0.25 seconds gives 250.
    Uint32 ms = Uint32(std::clamp(double(seconds) * 1000.0, 0.0, 4.0e9));
    SDL_GameControllerRumble(it->second, level(low), level(high), ms);
}

void SdlInputBackend::ApplyCursor(CursorLockMode mode, bool visible) {
    // Both values are stored first because PushCursor reads them from the members. If it cannot
    // apply them yet, Poll tries again.
    lock_ = mode;
    visible_ = visible;
    cursorPending_ = !PushCursor();
}

bool SdlInputBackend::PushCursor() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Window* w = AnyWindow();
    if (!w) return false;
    // Cleared here because Poll calls this without looking at the result.
    cursorPending_ = false;
    // Locked returns before the visibility call, so visible_ has no effect until the lock ends.
    if (lock_ == CursorLockMode::Locked) {
        SDL_SetWindowGrab(w, SDL_FALSE);
        SDL_SetRelativeMouseMode(SDL_TRUE);  // hidden, held at the centre, movement still reported
        return true;
    }
    // Relative mode hides and holds the cursor, so it must be switched off before confinement and
    // visibility can take effect.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_SetWindowGrab(w, lock_ == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible_ ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

}  // namespace engine
