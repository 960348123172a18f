// Touch contacts into the touch controller's values.
#include "game/input/MobileCustomController.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "game/flow/Platform.h"

namespace game {

namespace {
// Finger movement is read in density-independent points (pixels at 160 dots per inch), so the look turns
// as far for the same thumb travel on every screen.
constexpr float kReferenceDpi = 160;

// Turns finger contacts into axis and button values for the game player's custom controller. Awake
// fits the canvas to the screen and subscribes to the finger events; their handlers claim one
// finger for the stick and one for the look and keep the latest values. OnInputSourcesUpdated
// alone writes these values to the controller, when the library signals an input update.
float NormalisingFactor() {
    const float dpi = engine::Input::ScreenDpi();
    // At 320 dpi the factor is 0.5, so a 20-pixel move counts as 10 points; an unknown density
    // leaves pixels as they are.
    return dpi > 0 ? kReferenceDpi / dpi : 1.0f;
}

bool Active(const engine::Touch& t) {
    return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
}
}  // namespace

void MobileCustomController::Describe(engine::TypeBuilder<MobileCustomController>& t) {
    ENGINE_FIELD(t, _leftStick);
    ENGINE_FIELD(t, deltaScaler);
}

void MobileCustomController::Awake() {
    if (CurrentPlatform() != Platform::Android) return;
    const float sw = float(engine::Screen::width()), sh = float(engine::Screen::height());
    auto* scaler = GetComponent<engine::ui::CanvasScaler>();
    const float H = scaler ? scaler->referenceResolution.y : sh;
    // The reference height is kept and the width follows the screen's shape: 2400 x 1080 pixels
    // with a height of 720 give a width of 1600 and 1.5 pixels per unit both ways.
    const float W = sh > 0 ? sw / sh * H : H;
    if (scaler) scaler->referenceResolution = {W, H};
    _referenceResolution = {W, H};
    _scaleCoefficent = {W > 0 ? sw / W : 1.0f, H > 0 ? sh / H : 1.0f};
    if (engine::InputModule* input = engine::Input::Module()) {
        downToken_ = input->fingerDown().Subscribe([this](const engine::Touch& t) { OnFingerDown(t); });
        updateToken_ = input->fingerUpdate().Subscribe([this](const engine::Touch& t) { OnFingerUpdate(t); });
        upToken_ = input->fingerUp().Subscribe([this](const engine::Touch& t) { OnFingerUp(t); });
    }
    if (engine::InputMapping* mapping = engine::Input::Mapping()) {
        sourcesToken_ = mapping->inputSourcesUpdated().Subscribe([this] { OnInputSourcesUpdated(); });
        // Looked up once: player 0 must already hold a custom controller here, or _cc stays null
        // and OnInputSourcesUpdated writes nothing.
        if (engine::InputPlayer* game = mapping->GetPlayer(0))
            _cc = game->FirstController(engine::ControllerType::Custom);
    }
}

void MobileCustomController::OnDestroy() {
    if (engine::InputModule* input = engine::Input::Module()) {
        // A token of -1 means never subscribed, as when Awake returned early.
        if (downToken_ >= 0) input->fingerDown().Unsubscribe(downToken_);
        if (updateToken_ >= 0) input->fingerUpdate().Unsubscribe(updateToken_);
        if (upToken_ >= 0) input->fingerUp().Unsubscribe(upToken_);
    }
    if (engine::InputMapping* mapping = engine::Input::Mapping())
        if (sourcesToken_ >= 0) mapping->inputSourcesUpdated().Unsubscribe(sourcesToken_);
    downToken_ = updateToken_ = upToken_ = sourcesToken_ = -1;
}

void MobileCustomController::OnFingerDown(const engine::Touch& touch) {
    const float splitX = kStickSide * float(engine::Screen::width());
    const engine::Vec2 p = touch.position;
    // On a screen 2400 pixels wide the split is at 960. A second finger on an occupied side is
    // ignored, and a claimed finger keeps its role when it crosses the split.
    if (_leftStickProcessed == NO_TOUCH && p.x < splitX) {
        _leftStickProcessed = touch.fingerId;
        if (MobileStick* stick = _leftStick.get()) {
            stick->MoveToPosition(std::clamp(p.x / _scaleCoefficent.x, 0.0f, _referenceResolution.x * 0.5f),
                                  std::clamp(p.y / _scaleCoefficent.y, 0.0f, _referenceResolution.y));
        }
    } else if (_rightStickProcessed == NO_TOUCH && p.x >= splitX) {
        _rightStickProcessed = touch.fingerId;
    }
}

void MobileCustomController::OnFingerUpdate(const engine::Touch& touch) {
    if (!Active(touch)) return;
    if (touch.fingerId == _leftStickProcessed) {
        if (MobileStick* stick = _leftStick.get())
            stick->SetStick(touch.position.x / _scaleCoefficent.x, touch.position.y / _scaleCoefficent.y);
    } else if (touch.fingerId == _rightStickProcessed) {
        // Replaces the last movement rather than adding to it.
        _delta = touch.deltaPosition * NormalisingFactor() * deltaScaler;
    }
}

void MobileCustomController::OnFingerUp(const engine::Touch& touch) {
    if (touch.fingerId == _leftStickProcessed) {
        _leftStickProcessed = NO_TOUCH;
        if (MobileStick* stick = _leftStick.get()) stick->ResetStick();
    } else if (touch.fingerId == _rightStickProcessed) {
        _rightStickProcessed = NO_TOUCH;
        // Without this the last movement would be written on every input update and the view would
        // keep turning.
        _delta = {0, 0};
    }
}

void MobileCustomController::Update() {
    // Raised on the press and lowered by the next Update, which makes the pause a pulse rather
    // than a held button.
    if (engine::Input::GetKeyDown(engine::Key::Escape)) _pause = true;
    else if (_pause) _pause = false;
}

void MobileCustomController::OnInputSourcesUpdated() {
    if (!_cc) return;
    const MobileStick* stick = _leftStick.get();
    // The dead zone compares squares: (0.1, 0.1) gives 0.02, below 0.0225, and reads as centred;
    // (0.12, 0.1) gives 0.0244 and passes.
    engine::Vec2 axis = stick ? stick->Axis() : engine::Vec2(0, 0);
    // A thumb at rest wobbles a little: within the dead zone the stick reads as centred, as a gamepad's
    // does; beyond it values pass unchanged.
    if (axis.x * axis.x + axis.y * axis.y < kStickDeadZone * kStickDeadZone) axis = {0, 0};
    _cc->SetAxisValue(kStickXAxis, axis.x);
    _cc->SetAxisValue(kStickYAxis, axis.y);
    _cc->SetAxisValue(kLookXAxis, _delta.x);
    _cc->SetAxisValue(kLookYAxis, _delta.y);
    _cc->SetButtonValue(kPauseButton, _pause);
}

}  // namespace game
