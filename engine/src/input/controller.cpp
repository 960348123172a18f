// Controllers: element values and vibration.
#include "engine/input/controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input_mapping.h"

namespace engine {

// Keeps one controller's element values, a previous copy of them and the state of two vibration
// motors. The value arrays are sized from the stored name lists, since the parameters have been
// moved from by then, so names and values share their indices. Reads give 0 or false for a
// disconnected controller or a bad index. Values can be set from outside on Custom controllers
// only, while vibration depends on the owner for the clock and for sending.
Controller::Controller(InputMapping* owner, ControllerType type, int id, std::string hardwareName, std::string family,
                       std::vector<std::string> axisNames, std::vector<std::string> buttonNames)
    : owner_(owner),
      type_(type),
      id_(id),
      hardwareName_(std::move(hardwareName)),
      family_(std::move(family)),
      axisNames_(std::move(axisNames)),
      buttonNames_(std::move(buttonNames)),
      axes_(axisNames_.size(), 0.0f),
      prevAxes_(axisNames_.size(), 0.0f),
      buttons_(buttonNames_.size(), 0),
      prevButtons_(buttonNames_.size(), 0),
      seenAxes_(axisNames_.size(), 0.0f),
      seenButtons_(buttonNames_.size(), 0) {}

float Controller::GetAxis(int index) const {
    return connected_ && index >= 0 && index < axisCount() ? axes_[size_t(index)] : 0.0f;
}

bool Controller::GetButton(int index) const {
    return connected_ && index >= 0 && index < buttonCount() && buttons_[size_t(index)];
}

bool Controller::GetButtonDown(int index) const {
    // GetButton comes first because it also checks the index, which the read of the previous state
    // relies on.
    return GetButton(index) && !prevButtons_[size_t(index)];
}

int Controller::AxisIndex(std::string_view name) const {
    for (size_t i = 0; i < axisNames_.size(); ++i)
        if (axisNames_[i] == name) return int(i);
    // The getters accept -1 and answer 0 or false.
    return -1;
}

int Controller::ButtonIndex(std::string_view name) const {
    for (size_t i = 0; i < buttonNames_.size(); ++i)
        if (buttonNames_[i] == name) return int(i);
    return -1;
}

void Controller::SetAxisValue(int index, float value) {
    // Other types ignore the call silently; a bad index on a custom controller is logged.
    if (type_ != ControllerType::Custom) return;
    if (index < 0 || index >= axisCount()) {
        LogError(Str("custom controller \"", hardwareName_, "\" has no axis ", index));
        return;
    }
    axes_[size_t(index)] = value;
}

void Controller::SetButtonValue(int index, bool value) {
    if (type_ != ControllerType::Custom) return;
    if (index < 0 || index >= buttonCount()) {
        LogError(Str("custom controller \"", hardwareName_, "\" has no button ", index));
        return;
    }
    buttons_[size_t(index)] = value;
}

void Controller::SetVibration(int motor, float level, float seconds) {
    if (!supportsVibration() || !connected_ || motor < 0 || motor > 1 || !owner_) return;
    motorLevel_[motor] = std::clamp(level, 0.0f, 1.0f);
    // A duration of 0 or less runs until stopped. At time 10, a duration of 0.5 ends at 10.5.
    motorEnd_[motor] = seconds > 0 ? owner_->now() + seconds : std::numeric_limits<double>::infinity();
    owner_->SendRumble(*this);
}

void Controller::StopVibration() {
    if (!supportsVibration() || !connected_ || !owner_) return;
    // The end times can stay as they are, since a level of 0 reads as 0 either way.
    motorLevel_[0] = motorLevel_[1] = 0;
    owner_->SendRumble(*this);
}

float Controller::vibration(int motor) const {
    if (motor < 0 || motor > 1 || !owner_) return 0;
    // Expiry is worked out on reading; the stored level is not cleared when the time is up.
    return owner_->now() < motorEnd_[motor] ? motorLevel_[motor] : 0.0f;
}

}  // namespace engine
